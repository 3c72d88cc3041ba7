// The status line under the screen as the program's waits and its end make it.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Status } from '../../../web/status.js';

// An element's text and attributes, as the status line uses them.
function element() {
  const attributes = new Map();
  return {
    textContent: '',
    setAttribute: (name, value) => attributes.set(name, value),
    removeAttribute: (name) => attributes.delete(name),
    getAttribute: (name) => attributes.get(name) ?? null,
  };
}

// A live region: every text written to it, in order.
function liveRegion() {
  const heard = [];
  return {
    heard,
    set textContent(text) {
      heard.push(text);
    },
  };
}

function statusOn(clock) {
  const line = element();
  const meaning = element();
  const news = liveRegion();
  return { status: new Status(line, meaning, news, () => clock.now), line, meaning, heard: news.heard };
}

test('the intro, a line to type, a pause counted down to its end, and the intro not counted', (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const clock = { now: 1000 };
  const { status, line, heard } = statusOn(clock);
  const at = (ms) => {
    const step = ms - clock.now;
    clock.now = ms;
    t.mock.timers.tick(step);
  };

  status.started(true);
  assert.equal(line.textContent, 'Introduzione in corso');
  status.waiting({ untilKey: false, deadlineMs: 8000 });
  assert.equal(line.textContent, 'Introduzione in corso', 'the intro has pauses of its own');
  status.waiting(null);
  status.waiting({ untilKey: true, deadlineMs: null });
  assert.equal(status.intro, false);
  assert.equal(line.textContent, 'Batti i valori e premi Invio');
  status.waiting(null);

  status.waiting({ untilKey: false, deadlineMs: 21_500 });
  assert.equal(line.textContent, 'Pausa: ancora 21 s');
  const seen = [];
  for (const ms of [1499, 1500, 2500, 20_499, 20_500, 21_499, 21_500]) {
    at(ms);
    seen.push(line.textContent);
  }
  assert.deepEqual(seen, ['Pausa: ancora 21 s', 'Pausa: ancora 20 s', 'Pausa: ancora 19 s', 'Pausa: ancora 2 s',
    'Pausa: ancora 1 s', 'Pausa: ancora 1 s', 'Pausa: ancora 0 s']);
  status.waiting(null);
  assert.equal(line.textContent, '', 'the pause is over');
  assert.deepEqual(heard, ['Introduzione in corso', 'Batti i valori e premi Invio', 'Pausa: ancora 21 s'],
    'a pause heard as it starts, not at each second');

  status.waiting({ untilKey: true, deadlineMs: 41_500 });
  assert.equal(line.textContent, 'Pausa: ancora 20 s (un tasto la termina)');
  status.waiting(null);
  status.waiting({ untilKey: false, deadlineMs: 22_000 });
  assert.equal(line.textContent, '', 'a wait under a second is no pause to count');
  status.waiting(null);
  at(50_000);
  assert.equal(line.textContent, '', 'the count stops with the pause');
});

test('the end: normal, by a break, or with the report row and its meaning', () => {
  const cases = [
    [{ reportRow: '', meaning: '', broken: false }, 'Fine del programma.', ''],
    [{ reportRow: '', meaning: '', broken: true }, 'Interrotto con Ctrl+C', ''],
    [{ reportRow: 'Error 11  at pgm-ctr: 7193 ', meaning: 'Error 11 = divisione per zero: controlla i valori battuti', broken: false },
      'Error 11  at pgm-ctr: 7193 ', 'Error 11 = divisione per zero: controlla i valori battuti'],
  ];
  for (const [end, text, meaningText] of cases) {
    const { status, line, meaning } = statusOn({ now: 0 });
    status.started(false);
    status.ended(end);
    assert.equal(line.textContent, text);
    assert.equal(meaning.textContent, meaningText);
    status.started(false);
    assert.equal(meaning.textContent, '', 'a fresh run clears the meaning');
  }
});

test('the first Ctrl+C says at once what follows and how to end now, and holds through the pause', (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const clock = { now: 0 };
  const { status, line, heard } = statusOn(clock);
  status.started(false);
  status.waiting({ untilKey: false, deadlineMs: 20_000 });
  status.breakRequested();
  const note = 'Ctrl+C: il programma si interrompe alla prossima domanda o stampa; un altro Ctrl+C lo termina subito';
  assert.equal(line.textContent, note);
  assert.equal(heard.at(-1), note);
  clock.now = 5000;
  t.mock.timers.tick(5000);
  assert.equal(line.textContent, note, 'the count does not write over it');
  status.waiting(null);
  status.waiting({ untilKey: false, deadlineMs: 30_000 });
  assert.equal(line.textContent, note, 'nor the next pause');
  status.ended({ reportRow: '', meaning: '', broken: true });
  assert.equal(line.textContent, 'Interrotto con Ctrl+C');
  status.started(false);
  status.breakRequested();
  assert.equal(line.textContent, note, 'said again in a fresh run');
});
