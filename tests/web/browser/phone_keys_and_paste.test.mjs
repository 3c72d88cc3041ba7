// A phone's own keyboard (its compositions, line ends and Backspace, and the controls tapped while
// it is up), a long paste that leaves the page free for a Ctrl+C or a click, the screen's context
// menu, and a break during a pause with the pauses skipped.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openPage, runUntil, screenText, start, toMenu, waitingForKey } from './session.mjs';

let running;
before(async () => {
  running = await start();
});
after(() => running.stop());

const kNoIntro = { 'no-intro': '' };

// The menu with the phone keyboard's field focused, as a tap on the screen leaves it.
async function menuWithPhoneKeyboard(options = {}) {
  const page = await openPage(running, { params: kNoIntro, ...options });
  await toMenu(page);
  await page.evaluate(() => document.getElementById('touch-keys').focus());
  return page;
}

// The row of the screen that holds `prompt`.
async function promptRow(page, prompt) {
  return (await screenText(page)).split('\n').find((row) => row.includes(prompt));
}

test('a composition types its committed text once, and nothing while it is composed', async () => {
  const page = await menuWithPhoneKeyboard();
  await page.compose(['1', '12'], '3');
  await waitingForKey(page, 'OPZIONE SCELTA? 3');
  assert.equal(await promptRow(page, 'OPZIONE SCELTA?'), 'OPZIONE SCELTA? 3', 'the committed text, once');
  await page.evaluate(() => document.getElementById('touch-keys').focus());
  await page.insertText('\n');
  await runUntil(page, () => document.getElementById('screen-text').textContent.includes('OPERA IL RIFASAMENTO'),
    undefined, { what: "the calculation's description" });
  await waitingForKey(page, 'Vuoi stampare i risultati(s/n)?');
  await page.evaluate(() => document.getElementById('touch-keys').focus());
  await page.compose(['s'], 's');
  await waitingForKey(page, '(s/n)? s');
  assert.equal(await promptRow(page, 'Vuoi stampare'), 'Vuoi stampare i risultati(s/n)? s', 'one "s"');
  await page.insertText('\n');
  await waitingForKey(page, 'NUMERO CONDIZIONI DI CARICO');
  assert.equal(await page.evaluate(() => document.getElementById('touch-keys').value), '', 'nothing left in the field');
  await page.checkErrors();
});

test("line ends typed into the phone keyboard's field are Enter, and its Backspace is the program's", async () => {
  const page = await menuWithPhoneKeyboard();
  await page.insertText('9');
  await waitingForKey(page, 'OPZIONE SCELTA? 9');
  await page.evaluate(() => {
    document.getElementById('touch-keys').dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'deleteContentBackward' }));
  });
  await runUntil(page, () => /OPZIONE SCELTA\? *\n/.test(document.getElementById('screen-text').textContent.replace(/$/gm, '\n')),
    undefined, { what: 'the 9 erased' });
  await page.insertText('3\n');
  await runUntil(page, () => document.getElementById('screen-text').textContent.includes('OPERA IL RIFASAMENTO'),
    undefined, { what: 'choice 3 with its Enter' });
  await page.checkErrors();
});

test("a tap on a control leaves the focus in the phone keyboard's field", async (t) => {
  if (!running.can.touch || running.engine !== 'chromium') return t.skip(`no taps with their mouse events through the ${running.engine} driver`);
  const page = await openPage(running, { params: kNoIntro, viewport: { width: 390, height: 844 }, hasTouch: true });
  await toMenu(page);
  await page.tap('#screen');
  assert.equal(await page.activeElementId(), 'touch-keys');
  await page.tap('#skip-pauses');
  assert.equal(await page.evaluate(() => document.getElementById('skip-pauses').checked), true, 'the switch acted');
  assert.equal(await page.activeElementId(), 'touch-keys', 'the keyboard stays up');
  await page.tap('#speaker');
  assert.equal(await page.activeElementId(), 'touch-keys');
  await page.checkErrors();
});

// The motor calculation of 10 000 groups, as one paste at the screen; `then`: what the page does in
// the task after the paste's first slice, as a visitor's event would come then.
function pasteMotorGroups(page, then) {
  return page.evaluate((during) => {
    const data = new DataTransfer();
    data.setData('text/plain', `4\nn\n10000\n${'5.5 4 3\n'.repeat(10000)}`);
    const paste = new ClipboardEvent('paste', { bubbles: true, cancelable: true });
    Object.defineProperty(paste, 'clipboardData', { value: data });
    document.getElementById('screen').dispatchEvent(paste);
    const shown = () => document.getElementById('screen-text').textContent.includes('POTENZA IMPEGNATA=');
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      window.duringPaste = { resultsShown: shown() };
      if (during === 'break') {
        document.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, key: 'c', ctrlKey: true }));
      } else if (during === 'click') {
        document.getElementById('speaker').click();
      }
      window.duringPaste.status = document.getElementById('status').textContent;
      window.duringPaste.speaker = document.getElementById('speaker').textContent;
    };
    channel.port2.postMessage(null);
  }, then);
}

test('a paste of 10 000 groups reaches the results, and the page answers a click meanwhile', async () => {
  const page = await openPage(running, { params: { ...kNoIntro, 'skip-pauses': '' } });
  await toMenu(page);
  await page.realTime();
  await pasteMotorGroups(page, 'click');
  await page.waitFor(() => document.getElementById('screen-text').textContent.includes('POTENZA IMPEGNATA='),
    undefined, { timeoutMs: 60_000, what: 'the results' });
  const during = await page.evaluate(() => window.duringPaste);
  assert.equal(during.resultsShown, false, 'the click came while the paste went on');
  assert.notEqual(during.speaker, 'Suono: al primo tasto', 'and was answered at once');
  await page.checkErrors();
});

test('a Ctrl+C during a long paste is answered at once, and ends the run before the results', async () => {
  const page = await openPage(running, { params: { ...kNoIntro, 'skip-pauses': '' } });
  await toMenu(page);
  await page.realTime();
  await pasteMotorGroups(page, 'break');
  await page.waitFor(() => orvanto.state() === 'ended', undefined, { timeoutMs: 60_000, what: 'the end' });
  const during = await page.evaluate(() => window.duringPaste);
  assert.equal(during.resultsShown, false);
  assert.match(during.status, /^Ctrl\+C: /, 'the status line says what follows');
  assert.equal(await page.status(), 'Interrotto con Ctrl+C');
  assert.doesNotMatch(await screenText(page), /POTENZA IMPEGNATA=/);
  await page.checkErrors();
});

test("the screen's context menu is the keyboard field's, with its Paste, at a real secondary click", async () => {
  const page = await openPage(running, { params: kNoIntro });
  await toMenu(page);
  await page.evaluate(() => {
    window.menuAt = null;
    document.addEventListener('contextmenu', (event) => {
      window.menuAt = { target: event.target.id, focused: document.activeElement.id };
      event.preventDefault();   // no menu of the system's over the page
    }, { once: true });
  });
  await page.contextClick('#screen');
  await page.waitFor(() => window.menuAt !== null, undefined, { what: 'the context menu' });
  assert.deepEqual(await page.evaluate(() => window.menuAt), { target: 'touch-keys', focused: 'touch-keys' });
  await page.checkErrors();
});

test('the first Ctrl+C in a pause says at once what follows, and with the pauses skipped a key still ends the pause', async () => {
  const page = await openPage(running, { params: { ...kNoIntro, 'skip-pauses': '' } });
  await toMenu(page);
  await page.type('3');
  await page.press('Enter');
  await runUntil(page, () => orvanto.state() !== 'running' && document.getElementById('status').textContent.startsWith('Pausa'),
    undefined, { what: "the description's pause" });
  await page.press('Control+c');
  assert.match(await page.status(), /^Ctrl\+C: .*un altro Ctrl\+C lo termina subito$/);
  await page.type('x');
  // The pause ends at the key, not at its end: the break is honoured at the next question.
  await runUntil(page, () => orvanto.state() === 'ended', undefined, { stepMs: 50, limitMs: 1000, what: 'the end at the key' });
  assert.equal(await page.status(), 'Interrotto con Ctrl+C');
  await page.checkErrors();
});

test('the address options take =0, =false and =no as off', async () => {
  for (const off of ['0', 'false', 'no']) {
    const page = await openPage(running, { params: { 'no-intro': off, 'skip-pauses': off } });
    assert.equal(await page.status(), 'Introduzione in corso', `?no-intro=${off}`);
    assert.equal(await page.evaluate(() => document.getElementById('skip-pauses').checked), false, `?skip-pauses=${off}`);
    await page.close();
  }
  const on = await openPage(running, { params: { 'no-intro': '1', 'skip-pauses': 'yes' } });
  await toMenu(on);
  assert.equal(await on.evaluate(() => document.getElementById('skip-pauses').checked), true);
  await on.checkErrors();
});
