// The PC screen on a canvas of 640 x 200 pixels, the picture the program presents, scaled without
// smoothing to the PC display's 4:3 shape: a whole number of device pixels for each pixel across
// (so that characters stay sharp) and the height that gives 4:3. A blinking screen comes with the
// picture of its other phase, and only then does a timer alternate them. A text mirror of the 25
// rows, one element each, lets screen readers and tests read what the screen shows.

export const kWidth = 640;
export const kHeight = 200;
const kBlinkMs = 267;   // half the PC's blink period: 16 frames of its 60 Hz display

// The size of the screen for an area of `width` x `height` CSS pixels on a display with
// `pixelRatio` device pixels to a CSS pixel: `factor` device pixels across for each screen pixel,
// whole from 1 up, smaller only when even 1 does not fit.
export function fitScale(width, height, pixelRatio) {
  const room = Math.min((width * pixelRatio) / kWidth, (height * pixelRatio * 4) / (3 * kWidth));
  const factor = room >= 1 ? Math.floor(room) : room;
  const deviceWidth = Math.floor(kWidth * factor);
  const deviceHeight = Math.floor((deviceWidth * 3) / 4);
  return { factor, deviceWidth, deviceHeight, cssWidth: deviceWidth / pixelRatio, cssHeight: deviceHeight / pixelRatio };
}

export class Screen {
  #canvas;
  #context;
  #rows;
  // The two phases' pictures, kept from frame to frame: the intro presents some hundred frames.
  #phases = [new ImageData(kWidth, kHeight), new ImageData(kWidth, kHeight)];
  #shown = 0;
  #blinkTimer = undefined;
  #presented = false;
  scale = null;

  // `mirror`: the element that holds the rows' text.
  constructor(canvas, mirror, rowCount) {
    this.#canvas = canvas;
    this.#context = canvas.getContext('2d');
    this.#rows = [];
    for (let i = 0; i < rowCount; ++i) {
      const row = document.createElement('div');
      mirror.append(row);
      this.#rows.push(row);
    }
  }

  // `on`, `off`: RGBA bytes of the two blink phases (`off` null when the screen does not blink).
  present(on, off, rows) {
    this.#phases[0].data.set(on);
    if (off) this.#phases[1].data.set(off);
    this.#shown = 0;
    this.#context.putImageData(this.#phases[0], 0, 0);
    if (!this.#presented) {
      this.#presented = true;
      performance.mark('orvanto: first frame');   // for bench/web-measure
    }
    if (off && this.#blinkTimer === undefined) {
      this.#blinkTimer = setInterval(() => {
        this.#shown = 1 - this.#shown;
        this.#context.putImageData(this.#phases[this.#shown], 0, 0);
      }, kBlinkMs);
    } else if (!off && this.#blinkTimer !== undefined) {
      clearInterval(this.#blinkTimer);
      this.#blinkTimer = undefined;
    }
    rows.forEach((text, i) => {
      if (this.#rows[i].textContent !== text) this.#rows[i].textContent = text;
    });
  }

  fit(width, height, pixelRatio) {
    this.scale = fitScale(width, height, pixelRatio);
    this.#canvas.style.width = `${this.scale.cssWidth}px`;
    this.#canvas.style.height = `${this.scale.cssHeight}px`;
  }
}
