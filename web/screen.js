// The PC screen on a canvas: the picture the program presents (its size, and its rows, the program
// tells at start-up), drawn without smoothing
// into a backing store of device pixels in the PC display's 4:3 shape, as large as the box the page
// leaves for it. Where a whole number of device pixels for each pixel across fills at least 95 % of
// the box's width, that whole number is used, so that every column is as wide as the next; otherwise
// the picture fills the box (less what keeps its width one that layout gives a canvas exactly) and
// neighbouring columns and rows differ by one device pixel at most. A
// blinking screen comes with the picture of its other phase, and only then does a timer alternate
// // them, drawing again only the device pixels of the part that differs (at the menu, the cursor),
// unless the visitor asks for reduced motion: then the phase "on" stays. A text mirror of the rows,
// one element each, lets screen readers and tests read what the screen shows; a live region hears
// each new row once, but for rows that only draw (shades and lines, no letter or digit).

const kBlinkMs = 267;   // half the PC's blink period: 16 frames of its 60 Hz display
const kWholeFill = 0.95;
const kNewsKept = 40;   // rows the live region keeps for a screen reader's review

// Browsers lay boxes out in 1/64 of a CSS pixel: a canvas whose CSS width falls between two of
// those is shown a device pixel off its backing store, and one column of the screen's pixels a
// device pixel wider than the canvas holds it.
function placeable(devicePixels, pixelRatio) {
  const units = (devicePixels / pixelRatio) * 64;
  return Math.abs(units - Math.round(units)) < 1e-6;
}

// The widest width of at most `deviceWidth` device pixels, and no more than 1 % narrower, that
// layout can give a canvas exactly; `deviceWidth` itself where there is none.
function placeableWidth(deviceWidth, pixelRatio) {
  for (let width = deviceWidth; width >= 0.99 * deviceWidth; --width) {
    if (placeable(width, pixelRatio)) return width;
  }
  return deviceWidth;
}

// The size of the screen for a box of `width` x `height` CSS pixels on a display with `pixelRatio`
// device pixels to a CSS pixel: `factor` device pixels across for each screen pixel.
// `pictureWidth`: the picture's width in pixels.
export function fitScale(width, height, pixelRatio, pictureWidth) {
  const room = Math.max(Math.min((width * pixelRatio) / pictureWidth, (height * pixelRatio * 4) / (3 * pictureWidth)), 0);
  const whole = Math.floor(room);
  const fillsWhole = whole >= 1 && whole >= kWholeFill * room;
  const deviceWidth = fillsWhole ? whole * pictureWidth : placeableWidth(Math.floor(pictureWidth * room), pixelRatio);
  const factor = fillsWhole ? whole : deviceWidth / pictureWidth;
  const deviceHeight = Math.floor((deviceWidth * 3) / 4);
  return { factor, deviceWidth, deviceHeight, cssWidth: deviceWidth / pixelRatio, cssHeight: deviceHeight / pixelRatio };
}

// Whether a row's new text only extends or shortens its earlier one, as typing a value does: the
// row was heard when it appeared, and the keys typed are heard as they are typed.
export function isNewRow(before, after) {
  if (after === '' || after === before) return false;
  return before === '' || !(after.startsWith(before) || before.startsWith(after));
}

const kDrawing = /[\u2500-\u259f]/gu;

// Whether a row only draws: no letter or digit, as the shaded bands around the menu's title.
export function isDecorative(text) {
  return !/[\p{L}\p{N}]/u.test(text);
}

// The smallest rectangle, in screen pixels, holding every pixel where `a` and `b` (RGBA bytes of
// two pictures `width` x `height`) differ; null when they are the same.
export function differingArea(a, b, width, height) {
  const first = new Uint32Array(a.buffer, a.byteOffset, width * height);
  const second = new Uint32Array(b.buffer, b.byteOffset, width * height);
  let left = width;
  let right = -1;
  let top = -1;
  let bottom = -1;
  for (let y = 0; y < height; ++y) {
    const row = y * width;
    for (let x = 0; x < width; ++x) {
      if (first[row + x] === second[row + x]) continue;
      if (top < 0) top = y;
      bottom = y;
      left = Math.min(left, x);
      right = Math.max(right, x);
    }
  }
  return top < 0 ? null : { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
}

function pictureContext(width, height) {
  const picture = document.createElement('canvas');
  picture.width = width;
  picture.height = height;
  return picture.getContext('2d');
}

const reducedMotion = () => matchMedia('(prefers-reduced-motion: reduce)').matches;

export class Screen {
  #canvas;
  #context;
  #mirror;
  #news;
  #shape = null;   // { width, height, rows } as the program tells it
  #pictures = [];   // the two blink phases at the picture's size
  #phases = [];     // their pixels, kept from frame to frame: the intro presents some hundred frames
  #blinking = null;   // the area where the phases differ
  #rows = [];
  #heard = [];
  #box = null;
  #shown = 0;
  #blinkTimer = undefined;
  #presented = false;
  #still = null;   // a picture shown in place of what the program presents
  scale = null;

  // `mirror`: the element that holds the rows' text; `news`: the live region for new rows.
  constructor(canvas, mirror, news) {
    this.#canvas = canvas;
    this.#context = canvas.getContext('2d');
    this.#mirror = mirror;
    this.#news = news;
  }

  // The program's screen: its picture's size in pixels and its rows of text.
  setShape(shape) {
    this.#shape = shape;
    const { width, height, rows } = shape;
    this.#pictures = [pictureContext(width, height), pictureContext(width, height)];
    this.#phases = [new ImageData(width, height), new ImageData(width, height)];
    this.#rows = [];
    this.#heard = [];
    this.#mirror.replaceChildren();
    for (let i = 0; i < rows; ++i) {
      const row = document.createElement('div');
      this.#mirror.append(row);
      this.#rows.push(row);
      this.#heard.push('');
    }
    if (this.#box) this.fit(...this.#box);
  }

  // `on`, `off`: RGBA bytes of the two blink phases (`off` null when the screen does not blink).
  present(on, off, rows) {
    this.#phases[0].data.set(on);
    this.#pictures[0].putImageData(this.#phases[0], 0, 0);
    this.#blinking = null;
    if (off) {
      this.#phases[1].data.set(off);
      this.#pictures[1].putImageData(this.#phases[1], 0, 0);
      this.#blinking = differingArea(this.#phases[0].data, this.#phases[1].data, this.#shape.width, this.#shape.height);
    }
    this.#shown = 0;
    this.#draw();
    if (!this.#presented) {
      this.#presented = true;
      performance.mark('orvanto: first frame');   // for bench/web-measure
    }
    const blinks = off && !reducedMotion();
    if (blinks && this.#blinkTimer === undefined) {
      this.#blinkTimer = setInterval(() => {
        this.#shown = 1 - this.#shown;
        this.#draw(this.#blinking);
      }, kBlinkMs);
    } else if (!blinks && this.#blinkTimer !== undefined) {
      clearInterval(this.#blinkTimer);
      this.#blinkTimer = undefined;
    }
    rows.forEach((text, i) => {
      const row = this.#rows[i];
      if (row.textContent !== text) row.textContent = text;
      const decorative = isDecorative(text);
      if (decorative !== row.hasAttribute('aria-hidden')) row.toggleAttribute('aria-hidden', decorative);
      if (!decorative && isNewRow(this.#heard[i], text)) this.#hear(text);
      this.#heard[i] = text;
    });
  }

  // Shows the picture at `source` (the intro's final frame, to a visitor who asks for reduced
  // motion) until release(), whatever the program presents meanwhile.
  holdStill(source) {
    const still = new Image();
    still.addEventListener('load', () => this.#draw());
    still.src = source;
    this.#still = still;
  }

  release() {
    if (!this.#still) return;
    this.#still = null;
    this.#draw();
  }

  static wantsStillness() {
    return reducedMotion();
  }

  // Sizes the canvas for a box of `width` x `height` CSS pixels.
  fit(width, height, pixelRatio) {
    this.#box = [width, height, pixelRatio];
    if (!this.#shape) return;
    this.scale = fitScale(width, height, pixelRatio, this.#shape.width);
    this.#canvas.width = this.scale.deviceWidth;
    this.#canvas.height = this.scale.deviceHeight;
    this.#canvas.style.width = `${this.scale.cssWidth}px`;
    this.#canvas.style.height = `${this.scale.cssHeight}px`;
    this.#draw();
  }

  // Draws the phase shown, scaled; with `area` (in screen pixels), only the whole device pixels
  // that cover it, which the whole picture's drawing would give the same colours.
  #draw(area = null) {
    if (!this.#shape) return;
    const { width: pictureWidth, height: pictureHeight } = this.#shape;
    const context = this.#context;
    const { width, height } = this.#canvas;
    context.imageSmoothingEnabled = false;
    if (area) {
      const left = Math.floor((area.x * width) / pictureWidth);
      const top = Math.floor((area.y * height) / pictureHeight);
      const right = Math.ceil(((area.x + area.width) * width) / pictureWidth);
      const bottom = Math.ceil(((area.y + area.height) * height) / pictureHeight);
      context.save();
      context.beginPath();
      context.rect(left, top, right - left, bottom - top);
      context.clip();
    }
    if (this.#still) {
      if (this.#still.complete && this.#still.naturalWidth > 0) context.drawImage(this.#still, 0, 0, width, height);
    } else {
      context.drawImage(this.#pictures[this.#shown].canvas, 0, 0, width, height);
    }
    if (area) context.restore();
  }

  // A row is heard without its drawing characters (lines, shades, blocks).
  #hear(text) {
    const row = document.createElement('div');
    row.textContent = text.replace(kDrawing, ' ').trim();
    this.#news.append(row);
    while (this.#news.childElementCount > kNewsKept) this.#news.firstElementChild.remove();
  }
}
