// The page around the program: it makes the screen, keys, speaker and paper that the wasm build's
// doors talk to (Module.page), wires the key events, clicks and taps, and loads orvanto.js. The
// hook `window.orvanto` lets tests read the tone schedule, the screen's scale and what the program
// is doing.

import { keyOf, keysOfInput, Keys } from './keys.js';
import { Paper } from './paper.js';
import { Screen } from './screen.js';
import { Speaker } from './speaker.js';

const kRows = 25;

const canvas = document.getElementById('screen');
const screenArea = document.getElementById('screen-area');
const touchKeys = document.getElementById('touch-keys');
const speakerButton = document.getElementById('speaker');
const status = document.getElementById('status');
const restart = document.getElementById('restart');
const controls = document.getElementById('controls');

const screen = new Screen(canvas, document.getElementById('screen-text'), kRows);
const keys = new Keys();
const paper = new Paper(document.getElementById('sheets'));
const speaker = new Speaker(() => new AudioContext(), showSpeaker);
let ended = false;
let restartRequested = null;

function showSpeaker() {
  const labels = { waiting: 'Suono: al primo tasto', on: 'Suono: sì', muted: 'Suono: no' };
  speakerButton.textContent = labels[speaker.state];
  speakerButton.setAttribute('aria-pressed', String(speaker.state === 'muted'));
}

// The screen takes the width of its area and the window's height but for the controls below it,
// and starts on a whole device pixel: at a fractional device-pixel ratio a canvas that starts
// between two is drawn a device pixel wider, and one column of the screen's pixels with it.
function fit() {
  const below = controls.offsetHeight + 48;
  const pixelRatio = window.devicePixelRatio || 1;
  screen.fit(screenArea.clientWidth, Math.max(window.innerHeight - below, 150), pixelRatio);
  canvas.style.position = 'relative';
  canvas.style.left = '0px';
  canvas.style.top = '0px';
  const { left, top } = canvas.getBoundingClientRect();
  const shift = (at) => (Math.round(at * pixelRatio) - at * pixelRatio) / pixelRatio;
  canvas.style.left = `${shift(left + window.scrollX)}px`;
  canvas.style.top = `${shift(top + window.scrollY)}px`;
}

function typed(key) {
  if (key === 'break') keys.raiseBreak();
  else keys.push(key);
}

// Apple's keyboards, a Mac's or one on an iPad: Option types characters.
const kOptionTypes = /^(Mac|iPhone|iPad|iPod)/.test(navigator.platform);

document.addEventListener('keydown', (event) => {
  // Enter and the space bar on a button press the button.
  if (event.target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ')) return;
  const key = keyOf(event, { optionTypes: kOptionTypes });
  if (key === null) return;
  event.preventDefault();
  typed(key);
  speaker.join();
});

// The on-screen keyboard types into its hidden field; its text becomes keys.
touchKeys.addEventListener('input', (event) => {
  for (const key of keysOfInput(event.inputType, event.data)) typed(key);
  touchKeys.value = '';
});
touchKeys.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') event.preventDefault();
});

// A tap ends with the click that would focus the canvas: the field takes the focus after it.
// Sound may start at a mouse button's press, but at a finger's or pen's only when it lifts: browsers
// (Safari on a touch screen first of all) let a page sound only from those.
let lastPointer = 'mouse';
document.addEventListener('pointerdown', (event) => {
  lastPointer = event.pointerType;
  if (event.pointerType === 'mouse') speaker.join();
});
document.addEventListener('pointerup', (event) => {
  if (event.pointerType !== 'mouse') speaker.join();
});
canvas.addEventListener('click', () => {
  if (lastPointer === 'touch' || lastPointer === 'pen') touchKeys.focus();
});

speakerButton.addEventListener('click', () => {
  if (speaker.state === 'waiting') speaker.join();
  else speaker.setMuted(!speaker.muted);
});

restart.addEventListener('click', () => {
  restart.hidden = true;
  status.textContent = '';
  ended = false;
  keys.clear();
  canvas.focus();
  restartRequested?.();
});

window.addEventListener('resize', fit);
new ResizeObserver(fit).observe(screenArea);
fit();

globalThis.Module = {
  page: {
    screen,
    keys,
    speaker,
    paper,
    ended(reportRow) {
      ended = true;
      status.textContent = reportRow ? `Fine del programma: ${reportRow}` : 'Fine del programma.';
      restart.hidden = false;
      restart.focus();
    },
    restartRequested() {
      return new Promise((resolve) => {
        restartRequested = resolve;
      });
    },
  },
  onAbort() {
    status.textContent = 'Il programma si è fermato per un errore interno: ricaricare la pagina.';
  },
};

window.orvanto = {
  tones: () => speaker.schedule,
  sounded: () => speaker.sounded,
  scale: () => screen.scale,
  // 'key' or 'time' while the program waits, 'ended' after its end, 'running' otherwise.
  state: () => (ended ? 'ended' : keys.waiting ?? 'running'),
};

// The site kept for use with no network (service-worker.js). A new version, once the browser has
// fetched it, waits until the user asks for it: the page reloads only then.
function offerUpdate(registration) {
  const update = document.getElementById('update');
  const waiting = () => {
    if (registration.waiting && navigator.serviceWorker.controller) update.hidden = false;
  };
  registration.addEventListener('updatefound', () => {
    registration.installing?.addEventListener('statechange', waiting);
  });
  waiting();
  update.addEventListener('click', () => {
    navigator.serviceWorker.addEventListener('controllerchange', () => window.location.reload());
    registration.waiting?.postMessage('take over');
  });
}

// Registered once the page has loaded: at the first visit the worker fetches the whole site, which
// would otherwise compete with the program's start.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').then(offerUpdate, (error) => {
      console.warn(`orvanto: no use with no network (${error.message})`);
    });
  }, { once: true });
}

const program = document.createElement('script');
program.src = 'orvanto.js';
document.body.append(program);
canvas.focus();
