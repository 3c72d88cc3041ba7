// The page around the program: it makes the screen, keys, speaker, paper and status line that the
// wasm build's doors talk to (Module.page, doors.js), wires the key events, paste, clicks and taps,
// and loads orvanto.js, or says why the program cannot start. Every page control gives the focus
// back to where the keys go (the screen, or the phone keyboard's field) once it has acted, so that
// the next key is the program's. The hook `window.orvanto` lets tests read the tone schedule, the
// screen's scale and what the program is doing.

import { programDoors } from './doors.js';
import { keyOf, keysOfInput, keysOfText, Keys } from './keys.js';
import { Paper } from './paper.js';
import { Screen } from './screen.js';
import { Speaker } from './speaker.js';
import { Status } from './status.js';

const kSkipPausesKey = 'orvanto.skip-pauses';
// The wide layout (orvanto.css): the screen beside the guide and the paper. A phone held sideways
// is too low for it: its paper would show half of each line, and goes below the screen instead.
const kWide = matchMedia('(orientation: landscape) and (min-width: 600px) and (min-height: 500px)');
const kPaperMin = 260;   // CSS pixels the paper's column keeps beside the screen
const kRotateGain = 1.2;   // the rotate hint shows where turning the phone makes the screen this much larger

const element = (id) => document.getElementById(id);
const main = document.querySelector('main');
const canvas = element('screen');
const screenArea = element('screen-area');
const below = element('below');
const rotate = element('rotate');
const touchKeys = element('touch-keys');
const speakerButton = element('speaker');
const skipIntro = element('skip-intro');
const skipPauses = element('skip-pauses');
const restart = element('restart');

const status = new Status(element('status'), element('meaning'), element('status-news'));
const keys = new Keys((wait) => {
  status.waiting(wait);
  skipIntro.hidden = !status.intro;
  if (!status.intro) screen.release();
});
const screen = new Screen(canvas, element('screen-text'), element('screen-news'));
const paper = new Paper(element('sheets'), element('paper-note'));
const speaker = new Speaker(() => new AudioContext(), showSpeaker);
const address = new URLSearchParams(location.search);
// An option of the address: on when named (?no-intro, ?no-intro=1), off with =0, =false or =no.
const option = (name) => address.has(name) && !/^(0|false|no)$/i.test(address.get(name));
let introWanted = !option('no-intro');
let ended = false;
let restartRequested = null;
let endedByPage = false;   // "Salta l'introduzione" ended the run: a fresh one starts at once
let restartAtOnce = false;

skipPauses.checked = option('skip-pauses') || stored(kSkipPausesKey) === '1';

// The browser may refuse the storage (a private window, a policy): the switch then lasts a visit.
function stored(name) {
  try {
    return localStorage.getItem(name);
  } catch {
    return null;
  }
}

function store(name, value) {
  try {
    localStorage.setItem(name, value);
  } catch {
    // kept for this visit only
  }
}

function showSpeaker() {
  const labels = { waiting: 'Suono: al primo tasto', on: 'Suono: sì', muted: 'Suono: no' };
  speakerButton.textContent = labels[speaker.state];
  speakerButton.setAttribute('aria-pressed', String(speaker.state === 'muted'));
}

// The screen's box: its area beside the paper in a wide window; in a narrow one the width of the
// page and the window's height but for what is below the screen. The canvas then starts on a whole
// device pixel: at a fractional device-pixel ratio a canvas that starts between two is drawn a
// device pixel wider, and one column of the screen's pixels with it.
// How far to move what starts at `at` CSS pixels so that it starts on the nearest whole device
// pixel that layout can place it at: browsers place boxes in 1/64 of a CSS pixel, so at 150 % only
// every third device pixel (every second CSS pixel) is both.
function shiftToDevicePixel(at, pixelRatio) {
  const device = Math.round(at * pixelRatio);
  for (let away = 0; away < 64; ++away) {
    for (const candidate of [device + away, device - away]) {
      const css = candidate / pixelRatio;
      if (Math.abs(css * 64 - Math.round(css * 64)) < 1e-6) return css - at;
    }
  }
  return (device - at * pixelRatio) / pixelRatio;
}

// The screen's width in CSS pixels for a box `width` x `height`, its 4:3 shape kept.
const screenWidthIn = (width, height) => Math.max(Math.min(width, (height * 4) / 3), 0);

function fit() {
  const area = getComputedStyle(screenArea);
  const across = parseFloat(area.paddingLeft) + parseFloat(area.paddingRight);
  const ring = parseFloat(area.paddingTop) + parseFloat(area.paddingBottom);
  const padding = parseFloat(getComputedStyle(main).paddingTop) * 2;
  const gap = parseFloat(getComputedStyle(main).columnGap) || 0;
  const free = window.innerHeight - padding - below.offsetHeight - ring;
  if (kWide.matches) {
    // The screen's column as wide as the screen the window's height allows, the paper's column
    // keeping its least: no empty band over or under the screen.
    const column = Math.min(screenWidthIn(Infinity, free) + across, window.innerWidth - padding - gap - kPaperMin);
    main.style.gridTemplateColumns = `${Math.floor(column)}px minmax(0, 1fr)`;
  } else {
    main.style.gridTemplateColumns = '';
  }
  const width = screenArea.clientWidth - across;
  const pixelRatio = window.devicePixelRatio || 1;
  screen.fit(width, Math.max(free, 100), pixelRatio);
  // Held upright, the screen turned sideways: the window's height across, its width less what is
  // under the screen down. Both without the hint itself, so that showing it changes nothing here.
  const under = below.offsetHeight - (rotate.hidden ? 0 : rotate.offsetHeight);
  const upright = window.innerHeight > window.innerWidth && !kWide.matches;
  const sideways = screenWidthIn(window.innerHeight - padding - across, window.innerWidth - padding - under - ring);
  const now = screenWidthIn(width, window.innerHeight - padding - under - ring);
  rotate.hidden = !(upright && sideways >= kRotateGain * now);
  canvas.style.position = 'relative';
  canvas.style.left = '0px';
  canvas.style.top = '0px';
  const { left, top } = canvas.getBoundingClientRect();
  canvas.style.left = `${shiftToDevicePixel(left + window.scrollX, pixelRatio)}px`;
  canvas.style.top = `${shiftToDevicePixel(top + window.scrollY, pixelRatio)}px`;
}

function typed(key) {
  if (key !== 'break') keys.push(key);
  else if (!ended) {
    keys.raiseBreak();
    status.breakRequested();
  }
}

// Where the keys go: the screen, or the phone keyboard's field once a tap has brought it up. A
// control gives the focus back there, so that the phone's keyboard stays where it is.
let keysElement = canvas;
canvas.addEventListener('focus', () => {
  keysElement = canvas;
});
touchKeys.addEventListener('focus', () => {
  if (!touchKeys.classList.contains('under-pointer')) keysElement = touchKeys;
});

function focusKeys() {
  keysElement.focus({ preventScroll: true });
}

// Enter and the space bar on a page control press it.
function isControl(target) {
  return target instanceof Element && target.matches('button, summary, input[type=checkbox], label');
}

// The keys that scroll the sheet or the guide while it has the focus, as the page scrolls them
// (not every engine scrolls a focused box by itself): how far across and down, from the box's
// size.
const kLineStep = 40;
const kScrollKeys = {
  ArrowUp: () => [0, -kLineStep],
  ArrowDown: () => [0, kLineStep],
  ArrowLeft: () => [-kLineStep, 0],
  ArrowRight: () => [kLineStep, 0],
  PageUp: (box) => [0, -0.9 * box.clientHeight],
  PageDown: (box) => [0, 0.9 * box.clientHeight],
  ' ': (box) => [0, 0.9 * box.clientHeight],
  Home: (box) => [0, -box.scrollHeight],
  End: (box) => [0, box.scrollHeight],
};
function scrolls(event) {
  return event.target instanceof Element && event.target.matches('.sheet-text, #guide-text') &&
    Object.hasOwn(kScrollKeys, event.key) && !event.ctrlKey && !event.altKey && !event.metaKey;
}

// Apple's keyboards, a Mac's or one on an iPad: Option types characters.
const kOptionTypes = /^(Mac|iPhone|iPad|iPod)/.test(navigator.platform);

document.addEventListener('keydown', (event) => {
  if (isControl(event.target) && (event.key === 'Enter' || event.key === ' ')) return;
  if (scrolls(event)) {
    event.preventDefault();
    const [left, top] = kScrollKeys[event.key](event.target);
    event.target.scrollBy({ left, top, behavior: 'instant' });
    return;
  }
  const selection = document.getSelection();
  const key = keyOf(event, { textSelected: selection !== null && !selection.isCollapsed, optionTypes: kOptionTypes });
  if (key === null) return;
  event.preventDefault();
  typed(key);
  speaker.join();
});

// Pasted text, on the screen or in the on-screen keyboard's field, is typed as keys (the program
// takes a long paste in slices, see keys.js).
document.addEventListener('paste', (event) => {
  event.preventDefault();
  keys.pushAll(keysOfText(event.clipboardData?.getData('text/plain') ?? ''));
  speaker.join();
  touchKeys.value = '';
  if (touchKeys.classList.contains('under-pointer')) leavePointer();
});

// The on-screen keyboard types into its hidden field; its text becomes keys. A composition (a
// word a phone keyboard is guessing, an input method's characters) grows in the field and is
// typed once, as committed, at its end.
// What the field would take is typed before it takes it (a single-line field drops line ends), and
// kept out of it; what a browser does not let a page keep out is typed once it is in.
touchKeys.addEventListener('beforeinput', (event) => {
  if (!event.cancelable || event.isComposing) return;
  const typedKeys = keysOfInput(event.inputType, event.data);
  if (typedKeys.length === 0) return;
  event.preventDefault();
  for (const key of typedKeys) typed(key);
});
touchKeys.addEventListener('input', (event) => {
  if (event.isComposing) return;
  for (const key of keysOfInput(event.inputType, event.data)) typed(key);
  touchKeys.value = '';
});
touchKeys.addEventListener('compositionend', (event) => {
  for (const key of keysOfText(event.data ?? '')) typed(key);
  touchKeys.value = '';
});
touchKeys.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') event.preventDefault();
});

// The context menu of the screen offers paste: the keyboard's field goes under the pointer when
// the secondary button goes down, so the menu is that of a text field, and back after. The
// screen must not take the focus back at that press.
function leavePointer() {
  touchKeys.classList.remove('under-pointer');
  touchKeys.style.left = touchKeys.style.top = '';
  focusKeys();
}
canvas.addEventListener('pointerdown', (event) => {
  if (event.button !== 2) return;
  touchKeys.style.left = `${event.clientX - 4}px`;
  touchKeys.style.top = `${event.clientY - 4}px`;
  touchKeys.classList.add('under-pointer');
  touchKeys.focus({ preventScroll: true });
});
canvas.addEventListener('mousedown', (event) => {
  if (event.button === 2) event.preventDefault();
});
touchKeys.addEventListener('blur', () => {
  if (touchKeys.classList.contains('under-pointer')) {
    touchKeys.classList.remove('under-pointer');
    touchKeys.style.left = touchKeys.style.top = '';
  }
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

// A press on a control while the phone's keyboard is up leaves the focus in its field.
document.addEventListener('mousedown', (event) => {
  if (document.activeElement === touchKeys && isControl(event.target)) event.preventDefault();
});

// After a control has acted (its own listeners run first), the next key is the program's.
document.addEventListener('click', (event) => {
  if (isControl(event.target)) queueMicrotask(focusKeys);
});

speakerButton.addEventListener('click', () => {
  if (speaker.state === 'waiting') speaker.join();
  else speaker.setMuted(!speaker.muted);
});

keys.setKeysEndPauses(skipPauses.checked);
skipPauses.addEventListener('change', () => {
  store(kSkipPausesKey, skipPauses.checked ? '1' : '0');
  keys.setKeysEndPauses(skipPauses.checked);
});

skipIntro.addEventListener('click', () => {
  introWanted = false;
  skipIntro.hidden = true;
  endedByPage = true;
  keys.requestEnd();
});

restart.addEventListener('click', () => {
  restart.hidden = true;
  ended = false;
  keys.clear();
  focusKeys();
  restartRequested?.();
});

window.addEventListener('resize', fit);
// A change of the boxes' sizes lays the screen out again in the next frame: laid out at once, the
// new layout would change the boxes that the observer is reporting.
let fitQueued = false;
const fitNextFrame = () => {
  if (fitQueued) return;
  fitQueued = true;
  requestAnimationFrame(() => {
    fitQueued = false;
    fit();
  });
};
new ResizeObserver(fitNextFrame).observe(screenArea);
new ResizeObserver(fitNextFrame).observe(below);
fit();

// Why the program cannot start, and what to do, in place of the screen.
function cannotStart(text) {
  const problem = element('problem');
  problem.textContent = text;
  problem.hidden = false;
  element('status').textContent = '';
  skipIntro.hidden = true;
}

const kLoadFailed = 'Il programma non si è potuto caricare (orvanto.js o orvanto.wasm manca dal sito o è ' +
  'danneggiato): ricaricare la pagina non basta. Chi gestisce il sito deve ricopiarvi tutti i file del sito.';
let runtimeStarted = false;

const run = {
  // The choices for the run that starts now.
  started() {
    status.started(introWanted);
    skipIntro.hidden = !introWanted;
    // With reduced motion the intro shows its final frame at once; the menu comes when it would.
    if (introWanted && Screen.wantsStillness()) screen.holdStill('intro-final-frame.png');
    return { intro: introWanted, skipPauses: skipPauses.checked };
  },
  ended(end) {
    if (endedByPage) {
      endedByPage = false;
      restartAtOnce = true;
      return;
    }
    ended = true;
    status.ended(end);
    skipIntro.hidden = true;
    restart.hidden = false;
    if (keysElement === touchKeys) touchKeys.focus();
    else restart.focus();
  },
  restartRequested() {
    if (restartAtOnce) {
      restartAtOnce = false;
      keys.clear();
      return Promise.resolve();
    }
    return new Promise((resolve) => {
      restartRequested = resolve;
    });
  },
  fit,
};

globalThis.Module = {
  page: programDoors({ screen, keys, paper, speaker, run }),
  onRuntimeInitialized() {
    runtimeStarted = true;
  },
  onAbort() {
    if (!runtimeStarted) cannotStart(kLoadFailed);
    else element('status').textContent = 'Il programma si è fermato per un errore interno: ricaricare la pagina.';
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

if (typeof WebAssembly !== 'object') {
  cannotStart('Questo browser non esegue WebAssembly, o lo ha disattivato: il programma non può partire. ' +
    'Aprire la pagina con un browser aggiornato, o riattivare WebAssembly nelle sue impostazioni.');
} else {
  const program = document.createElement('script');
  program.src = 'orvanto.js';
  program.addEventListener('error', () => cannotStart(kLoadFailed));
  document.body.append(program);
}
focusKeys();
