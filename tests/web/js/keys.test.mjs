// The page's key events as the program's keys, and the queue the program waits on.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { keyOf, keysOfInput, keysOfText, Keys } from '../../../web/keys.js';

const printable = (ch) => ({ key: 'printable', ch: ch.codePointAt(0) });
const named = (key) => ({ key, ch: 0 });

test("key events become keys, the break request, or stay the browser's", () => {
  const cases = [
    [{ key: 'a' }, printable('a')],
    [{ key: 'A', shiftKey: true }, printable('A')],
    [{ key: ' ' }, printable(' ')],
    [{ key: '~' }, printable('~')],
    [{ key: ',' }, printable(',')],
    [{ key: 'è' }, named('other')],
    [{ key: '€' }, named('other')],
    [{ key: 'Enter' }, named('enter')],
    [{ key: 'Backspace' }, named('backspace')],
    [{ key: 'Escape' }, named('escape')],
    [{ key: 'ArrowLeft' }, named('left')],
    [{ key: 'ArrowRight' }, named('other')],
    [{ key: 'Delete' }, named('other')],
    [{ key: 'Home' }, named('other')],
    [{ key: 'c', ctrlKey: true }, 'break'],
    [{ key: 'C', ctrlKey: true, shiftKey: true }, 'break'],
    [{ key: 'Pause' }, 'break'],
    [{ key: 'Cancel', ctrlKey: true }, 'break'],
    [{ key: '@', ctrlKey: true, altKey: true }, printable('@')],
    [{ key: 'v', ctrlKey: true }, null],
    [{ key: 'r', ctrlKey: true }, null],
    [{ key: 'c', metaKey: true }, null],
    [{ key: 'f', altKey: true }, null],
    [{ key: 'Tab' }, null],
    [{ key: 'F5' }, null],
    [{ key: 'F12' }, null],
    [{ key: 'Shift', shiftKey: true }, null],
    [{ key: 'Control', ctrlKey: true }, null],
    [{ key: 'CapsLock' }, null],
    [{ key: 'Dead' }, null],
    [{ key: 'Unidentified' }, null],
    [{ key: 'a', isComposing: true }, null],
    [{ key: 'Insert' }, named('other')],
    [{ key: 'Insert', shiftKey: true }, null],
    [{ key: 'Insert', ctrlKey: true }, null],
  ];
  for (const [event, expected] of cases) {
    const full = { ctrlKey: false, altKey: false, metaKey: false, shiftKey: false, isComposing: false, ...event };
    assert.deepEqual(keyOf(full), expected, JSON.stringify(event));
  }
});

test("with text selected on the page, Ctrl+C is the browser's copy; the other keys are as without", () => {
  const cases = [
    // event, with no selection, with a selection
    [{ key: 'c', ctrlKey: true }, 'break', null],
    [{ key: 'C', ctrlKey: true, shiftKey: true }, 'break', null],
    [{ key: 'Pause' }, 'break', 'break'],
    [{ key: 'c' }, printable('c'), printable('c')],
    [{ key: 'Enter' }, named('enter'), named('enter')],
  ];
  for (const [event, without, withSelection] of cases) {
    const full = { ctrlKey: false, altKey: false, metaKey: false, shiftKey: false, isComposing: false, ...event };
    assert.deepEqual(keyOf(full, { textSelected: false }), without, `${JSON.stringify(event)} without a selection`);
    assert.deepEqual(keyOf(full, { textSelected: true }), withSelection, `${JSON.stringify(event)} with a selection`);
  }
});

test('pasted text becomes keys: each line end one Enter, the rest as typed', () => {
  const enter = named('enter');
  const cases = [
    ['4\ns\n1\n5.5 4 3\n', [printable('4'), enter, printable('s'), enter, printable('1'), enter,
      ...[...'5.5 4 3'].map(printable), enter]],
    ['1\r\n2\r3', [printable('1'), enter, printable('2'), enter, printable('3')]],
    ['\n\n', [enter, enter]],
    ['0,9\tè', [printable('0'), printable(','), printable('9'), named('other'), named('other')]],
    ['', []],
  ];
  for (const [text, expected] of cases) assert.deepEqual(keysOfText(text), expected, JSON.stringify(text));
});

test("a Mac keyboard's Option types characters; its other combinations stay the browser's", () => {
  const cases = [
    [{ key: '@', altKey: true }, printable('@')],
    [{ key: '#', altKey: true }, printable('#')],
    [{ key: 'ƒ', altKey: true }, named('other')],
    [{ key: 'ArrowLeft', altKey: true }, named('left')],
    [{ key: 'Dead', altKey: true }, null],
    [{ key: 'c', ctrlKey: true }, 'break'],
    [{ key: 'c', metaKey: true }, null],
    [{ key: 'v', metaKey: true }, null],
    [{ key: '@', metaKey: true, altKey: true }, null],
    [{ key: 'r', ctrlKey: true }, null],
    [{ key: 'a' }, printable('a')],
  ];
  for (const [event, expected] of cases) {
    const full = { ctrlKey: false, altKey: false, metaKey: false, shiftKey: false, isComposing: false, ...event };
    assert.deepEqual(keyOf(full, { optionTypes: true }), expected, JSON.stringify(event));
  }
});

test("the on-screen keyboard's input becomes keys; a composition types nothing until it ends", () => {
  assert.deepEqual(keysOfInput('insertText', '1,5'), [printable('1'), printable(','), printable('5')]);
  assert.deepEqual(keysOfInput('insertText', 'à'), [named('other')]);
  assert.deepEqual(keysOfInput('insertText', '3\nn\r\n'), [printable('3'), named('enter'), printable('n'), named('enter')],
    'line ends typed into the field are Enter');
  for (const type of ['insertCompositionText', 'insertFromComposition', 'deleteCompositionText']) {
    assert.deepEqual(keysOfInput(type, 's'), [], type);
  }
  assert.deepEqual(keysOfInput('deleteContentBackward', null), [named('backspace')]);
  assert.deepEqual(keysOfInput('insertLineBreak', null), [named('enter')]);
  assert.deepEqual(keysOfInput('deleteContentForward', null), []);
  assert.deepEqual(keysOfInput('insertText', null), []);
});

const kCodes = { printable: 0, enter: 1, backspace: 2, escape: 3, left: 4, other: 5 };

function settled(promise) {
  let done = false;
  promise.then(() => {
    done = true;
  });
  return () => new Promise((resolve) => setImmediate(() => resolve(done)));
}

test('a key or a break request wakes any wait: the program then looks whether its wait is over', async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const keys = new Keys();
  keys.setCodes(kCodes);

  const forClock = settled(keys.wait(50, false));
  assert.equal(keys.waiting, 'time');
  t.mock.timers.tick(49);
  assert.equal(await forClock(), false);
  keys.push(named('enter'));
  assert.equal(await forClock(), true, 'a key ends a pause where the switch says so: the program looks');
  assert.equal(keys.waiting, null);

  const forKey = settled(keys.wait(-1, true));
  keys.push(printable('7'));
  assert.equal(await forKey(), true);
  assert.equal(keys.waiting, null);
  assert.deepEqual([keys.take(), keys.take(), keys.take()], [{ code: 1, ch: 0 }, { code: 0, ch: 55 }, undefined]);

  const forBreak = settled(keys.wait(-1, true));
  keys.raiseBreak();
  assert.equal(await forBreak(), true);
  const clockBreak = settled(keys.wait(60_000, false));
  keys.raiseBreak();
  assert.equal(await clockBreak(), true, 'a break wakes a wait for the clock too');
  keys.raiseBreak();
  assert.equal(keys.takeBreaks(), 3, 'every break counts: a second one ends the program at once');
  assert.equal(keys.takeBreaks(), 0, 'taken once');
});

test("a wait's timer ends it, and a fresh run starts with an empty keyboard", async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const keys = new Keys();
  keys.setCodes(kCodes);
  const forKeyOrTime = settled(keys.wait(5, true));
  t.mock.timers.tick(5);
  assert.equal(await forKeyOrTime(), true);
  assert.equal(keys.waiting, null);
  keys.push(named('escape'));
  keys.raiseBreak();
  keys.clear();
  assert.equal(keys.take(), undefined);
  assert.equal(keys.takeBreaks(), 0);
});

test('each wait tells what it waits for, and its end; the end request ends it at once', async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const told = [];
  const keys = new Keys((wait) => told.push(wait));
  keys.setCodes(kCodes);

  const pause = settled(keys.wait(3000, false, 12_000));
  t.mock.timers.tick(3000);
  assert.equal(await pause(), true);
  const line = settled(keys.wait(-1, true));
  keys.push(printable('1'));
  assert.equal(await line(), true);
  assert.deepEqual(told, [{ untilKey: false, deadlineMs: 12_000 }, null, { untilKey: true, deadlineMs: null }, null]);

  assert.equal(keys.takeEnd(), false);
  const ended = settled(keys.wait(60_000, false, 70_000));
  keys.requestEnd();
  assert.equal(await ended(), true, 'the end request wakes a wait for the clock');
  assert.equal(keys.takeEnd(), true);
  assert.equal(keys.takeEnd(), false, 'taken once');
  keys.requestEnd();
  keys.clear();
  assert.equal(keys.takeEnd(), false, 'a fresh run has no end request');
});

test('a long paste goes to the program in slices, with a yield to the browser between two', async () => {
  const keys = new Keys();
  keys.setCodes(kCodes);
  for (let i = 0; i < 1000; ++i) keys.push(printable('1'));
  const slice = () => {
    let taken = 0;
    while (keys.take()) ++taken;
    return taken;
  };
  const first = slice();
  assert.ok(first > 0 && first < 1000, `a slice of ${first} keys`);
  assert.equal(keys.queued(), true);
  const next = settled(keys.wait(-1, true));
  assert.equal(keys.waiting, null, 'the end of a slice is no wait for the visitor');
  assert.equal(await next(), true, 'it ends once the browser has run');
  let taken = first;
  for (let slices = 0; keys.queued(); ++slices) {
    assert.ok(slices < 1000);
    taken += slice();
    if (keys.queued()) await keys.wait(-1, true);
  }
  assert.equal(taken, 1000, 'every key once, in order');
});
