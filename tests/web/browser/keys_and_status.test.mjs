// The page around the program as a visitor meets it: the focus back on the screen after a control,
// Ctrl+C that copies a selection, paste typed as keys, the status line and its pause count, the
// intro skipped by its button or by the address, the switch that skips pauses, the guide, and the
// rows a screen reader hears.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  exitOption, golden, openPage, runUntil, screenText, start, toMenu, typeLine, waitingForKey,
} from './session.mjs';

let running;
before(async () => {
  running = await start();
});
after(() => running.stop());

const kNoIntro = { 'no-intro': '' };

// The power-factor correction's worked example with printing, up to the menu that follows it.
async function printOneCondition(page) {
  await typeLine(page, '3');
  for (const answer of ['s', '1', '100,100,1']) await typeLine(page, answer);
  await toMenu(page);
}

test('after Scarica the next keys are the menu choice, and the file is saved once', async () => {
  const page = await openPage(running, { params: kNoIntro });
  await toMenu(page);
  assert.equal(await page.isVisible('#paper-note'), true, 'the placeholder, while there is no sheet');
  await printOneCondition(page);
  assert.equal(await page.isVisible('#paper-note'), false, 'the placeholder goes with the first sheet');
  // Each file offered for saving is a blob of its own.
  await page.evaluate(() => {
    const createObjectURL = URL.createObjectURL;
    window.savedFiles = 0;
    URL.createObjectURL = (blob) => {
      ++window.savedFiles;
      return createObjectURL(blob);
    };
  });
  const printed = golden('power_factor_one_condition.txt').split('printer:\n')[1];
  assert.deepEqual(await page.download('Scarica la stampa 1 come testo'), { filename: 'orvanto-stampa-1.txt', text: printed });
  assert.equal(await page.activeElementId(), 'screen', 'the focus is back on the screen');
  await page.type('1');
  await page.press('Enter');
  await runUntil(page, () => orvanto.state() === 'time', undefined, { what: "the calculation's description" });
  assert.match(await screenText(page), /DIMENSIONAMENTO DELLE LINEE ELETTRICHE/, 'the menu took choice 1');
  assert.equal(await page.evaluate(() => window.savedFiles), 1, 'one file saved');
  await page.checkErrors();
});

test('Enter or a click on a control acts once, then the focus is the screen; Tab reaches every control', async () => {
  const page = await openPage(running);
  // Tab from the screen through the page, during the intro (its button is shown then).
  const reached = await page.evaluate(() => document.activeElement.id);
  assert.equal(reached, 'screen');
  const seen = [];
  for (let i = 0; i < 8; ++i) {
    await page.press('Tab');
    seen.push(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent.trim()));
  }
  for (const control of ['skip-intro', 'skip-pauses', 'speaker', 'Guida'])
    assert.ok(seen.includes(control), `Tab reaches ${control}: ${seen.join(', ')}`);

  await page.evaluate(() => document.getElementById('speaker').focus());
  await page.press('Enter');
  assert.equal(await page.controlText(/^Suono/), 'Suono: sì', 'Enter pressed the control');
  assert.equal(await page.activeElementId(), 'screen');
  await page.click('Salta l\'introduzione');
  assert.equal(await page.activeElementId(), 'screen');
  await page.checkErrors();
});

test("Ctrl+C with a sheet's text selected copies it and the run goes on; without, it is the break", async () => {
  const page = await openPage(running, { params: kNoIntro });
  await toMenu(page);
  await printOneCondition(page);
  const copied = await page.evaluate(() => {
    window.copies = [];
    document.addEventListener('copy', () => window.copies.push(document.getSelection().toString()));
    const range = document.createRange();
    range.selectNodeContents(document.querySelector('.sheet-text'));
    document.getSelection().removeAllRanges();
    document.getSelection().addRange(range);
    return document.getSelection().toString();
  });
  await page.press('Control+c');
  assert.deepEqual(await page.evaluate(() => window.copies), [copied], 'the copy of the selection');
  await page.runFor(2000);
  assert.equal(await page.state(), 'key', 'no break: the menu waits');
  await page.evaluate(() => document.getSelection().removeAllRanges());
  await page.press('Control+c');
  await runUntil(page, () => orvanto.state() === 'ended', undefined, { what: 'the end', limitMs: 1000 });
  assert.equal(await page.status(), 'Interrotto con Ctrl+C');
  await page.checkErrors();
});

// Where a paste lands: on the screen (Ctrl+V, Shift+Insert), or in the keyboard's field (a phone's
// on-screen keyboard, and the screen's context menu, which the field is under when it opens).
const kPasteTargets = ['screen', 'touch-keys'];

for (const target of kPasteTargets) {
  test(`text pasted at the menu on ${target} is typed: the motor calculation runs with its lines`, async () => {
    const page = await openPage(running, { params: kNoIntro });
    await toMenu(page);
    await page.evaluate((id) => {
      const data = new DataTransfer();
      data.setData('text/plain', '4\ns\n1\n5.5 4 3\n');
      // The clipboard's data on the event as a paste brings it (Firefox keeps a constructed event's
      // own data from the page).
      const paste = new ClipboardEvent('paste', { bubbles: true, cancelable: true });
      Object.defineProperty(paste, 'clipboardData', { value: data });
      document.getElementById(id).dispatchEvent(paste);
    }, target);
    await runUntil(page, () => document.querySelectorAll('.sheet-text').length > 0 &&
      document.getElementById('screen-text').textContent.includes("PUO' VALERE"), undefined, { what: 'the results' });
    await toMenu(page);
    const printed = golden('motor_one_group.txt').split('printer:\n')[1];
    assert.deepEqual(await page.sheets(), [printed]);
    assert.equal(await page.evaluate(() => document.getElementById('touch-keys').value), '', 'nothing left in the field');
    await page.checkErrors();
  });
}

test("the secondary button on the screen puts the keyboard's field under the pointer, for the menu's paste", async () => {
  const page = await openPage(running, { params: kNoIntro });
  await toMenu(page);
  const under = await page.evaluate(() => {
    const { left, top } = document.getElementById('screen').getBoundingClientRect();
    const [x, y] = [left + 100, top + 50];
    document.getElementById('screen').dispatchEvent(new PointerEvent('pointerdown', {
      bubbles: true, button: 2, clientX: x, clientY: y, pointerType: 'mouse',
    }));
    return { atPointer: document.elementFromPoint(x, y)?.id, focused: document.activeElement.id };
  });
  assert.deepEqual(under, { atPointer: 'touch-keys', focused: 'touch-keys' });
  const exit = await exitOption(page);
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    const paste = new ClipboardEvent('paste', { bubbles: true, cancelable: true });
    Object.defineProperty(paste, 'clipboardData', { value: data });
    document.getElementById('touch-keys').dispatchEvent(paste);
  }, exit);
  await waitingForKey(page, `OPZIONE SCELTA? ${exit}`);
  assert.equal(await page.activeElementId(), 'screen', 'the field goes back, the focus to the screen');
  assert.notEqual(await page.evaluate(() => {
    const { left, top } = document.getElementById('screen').getBoundingClientRect();
    return document.elementFromPoint(left + 100, top + 50)?.id;
  }), 'touch-keys');
  await page.checkErrors();
});

test('?no-intro: the menu at once; the status line says what to do and counts a pause down', async () => {
  const page = await openPage(running, { params: kNoIntro });
  await runUntil(page, () => orvanto.state() === 'key' &&
    document.getElementById('screen-text').textContent.includes('OPZIONE SCELTA?'), undefined,
  { what: 'the menu', limitMs: 1000 });
  assert.equal(await page.status(), 'Batti i valori e premi Invio');
  assert.equal(await page.isVisible('#skip-intro'), false);
  await typeLine(page, '4');
  await runUntil(page, () => orvanto.state() === 'time', undefined, { what: 'the description' });
  const first = await page.status();
  const seconds = Number(/^Pausa: ancora (\d+) s$/.exec(first)?.[1]);
  assert.ok(seconds >= 19 && seconds <= 20, `the 20 s description: ${first}`);
  await page.runFor(1000);
  assert.equal(await page.status(), `Pausa: ancora ${seconds - 1} s`);
  await page.checkErrors();
});

test("Salta l'introduzione brings the menu, and Ricomincia keeps the choice", async () => {
  const page = await openPage(running);
  assert.equal(await page.status(), 'Introduzione in corso');
  await page.runFor(3000);
  await page.click("Salta l'introduzione");
  await runUntil(page, () => orvanto.state() === 'key' &&
    document.getElementById('screen-text').textContent.includes('OPZIONE SCELTA?'), undefined,
  { what: 'the menu', limitMs: 1000 });
  assert.equal(await page.isVisible('#skip-intro'), false);
  assert.equal(await page.isVisible('#restart'), false, 'no end shown');
  await typeLine(page, await exitOption(page));
  await typeLine(page, 'n');
  await runUntil(page, () => orvanto.state() === 'ended', undefined, { what: 'the end' });
  const tones = (await page.tones()).length;
  await page.click('Ricomincia');
  await runUntil(page, () => orvanto.state() === 'key' &&
    document.getElementById('screen-text').textContent.includes('OPZIONE SCELTA?'), undefined,
  { what: 'the menu of the fresh run', limitMs: 1000 });
  assert.ok((await page.tones()).length <= tones + 1, 'no intro played');
  await page.checkErrors();
});

test('Salta le pause: a key ends a pause; the switch is remembered, and ?skip-pauses sets it', async () => {
  const page = await openPage(running, { params: { 'skip-pauses': '' } });
  assert.equal(await page.evaluate(() => document.getElementById('skip-pauses').checked), true);
  await page.runFor(1000);
  await page.type('1');   // a key in the intro brings the menu, and is the menu's choice
  await runUntil(page, () => document.getElementById('screen-text').textContent.includes('OPZIONE SCELTA? 1'),
    undefined, { what: 'the menu with the key', limitMs: 1000 });
  await page.press('Enter');
  await runUntil(page, () => /^Pausa: ancora \d+ s \(un tasto la termina\)$/.test(document.getElementById('status').textContent),
    undefined, { what: "the description's pause", limitMs: 2000 });
  await page.type('n');
  await waitingForKey(page, 'Vuoi stampare i risultati(s/n)?');
  await page.checkErrors();

  const fresh = await openPage(running);
  assert.equal(await fresh.evaluate(() => document.getElementById('skip-pauses').checked), false);
  await fresh.evaluate(() => document.getElementById('skip-pauses').click());
  assert.equal(await fresh.activeElementId(), 'screen');
  await fresh.reload();
  assert.equal(await fresh.evaluate(() => document.getElementById('skip-pauses').checked), true, 'remembered');
  await fresh.checkErrors();
});

test('Salta le pause turned on during a pause ends that pause at the next key', async () => {
  const page = await openPage(running, { params: { 'no-intro': '' } });
  // The browser may remember the switch on from an earlier page: it starts this test off.
  const remembered = await page.evaluate(() => document.getElementById('skip-pauses').checked);
  if (remembered) await page.evaluate(() => document.getElementById('skip-pauses').click());
  await toMenu(page);
  await typeLine(page, '1');
  await runUntil(page, () => /^Pausa: ancora \d+ s$/.test(document.getElementById('status').textContent),
    undefined, { what: "the description's fixed pause", limitMs: 2000 });
  await page.evaluate(() => document.getElementById('skip-pauses').click());
  await runUntil(page, () => /^Pausa: ancora \d+ s \(un tasto la termina\)$/.test(document.getElementById('status').textContent),
    undefined, { what: 'the same pause, now one a key ends', limitMs: 1000 });
  await page.type('n');
  // Well before the 30 s the description would stay without the switch.
  await runUntil(page, () => orvanto.state() === 'key' &&
    document.getElementById('screen-text').textContent.includes('Vuoi stampare i risultati(s/n)?'), undefined,
  { what: 'the question after the pause a key ended', limitMs: 2000 });
  if (!remembered) await page.evaluate(() => document.getElementById('skip-pauses').click());   // as it was
  await page.checkErrors();
});

test('the guide is closed at first; a screen reader hears each new row once, and no drawing', async () => {
  const page = await openPage(running, { params: kNoIntro });
  assert.equal(await page.evaluate(() => document.getElementById('guide').open), false);
  await page.evaluate(() => document.querySelector('#guide summary').click());
  assert.equal(await page.evaluate(() => document.getElementById('guide').open), true);
  await toMenu(page);
  const exit = await exitOption(page);
  await page.type(exit);
  await waitingForKey(page, `OPZIONE SCELTA? ${exit}`);
  await page.press('Enter');
  await waitingForKey(page, 'Vuoi continuare-(s/n)?');
  const heard = await page.evaluate(() => [...document.querySelectorAll('#screen-news > div')].map((row) => row.textContent));
  // The rows that say something, without their drawing characters: the shaded bands are not heard.
  const menu = golden('main_menu.txt').split('\n').filter((row) => /[\p{L}\p{N}]/u.test(row) && !row.startsWith('OPZIONE'))
    .map((row) => row.replace(/[\u2500-\u259f]/gu, ' ').trim());
  assert.deepEqual(heard.slice(0, menu.length), menu, 'the menu, row by row');
  assert.deepEqual(heard.slice(menu.length).filter((row) => row.startsWith('OPZIONE')), ['OPZIONE SCELTA?'],
    'the prompt once, not again at each key typed');
  assert.ok(heard.at(-1).startsWith('Vuoi continuare-(s/n)?'), `the new question: ${heard.at(-1)}`);
  assert.equal(await page.evaluate(() => document.getElementById('screen-news').getAttribute('role')), 'log');
  assert.equal(await page.evaluate(() => document.getElementById('screen-text').hasAttribute('aria-live')), false);
  await page.checkErrors();
});
