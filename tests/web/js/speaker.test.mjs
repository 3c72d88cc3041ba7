// The speaker on a stand-in AudioContext that records what is scheduled: silent until the first
// gesture, then each tone from its start to its end on the audio clock, and to the new end the
// program gives a tone that a silence cut short.

import assert from 'node:assert/strict';
import { mock, test } from 'node:test';

import { Speaker } from '../../../web/speaker.js';

class FakeContext {
  currentTime = 10;   // seconds on the audio clock
  state = 'running';
  destination = {};
  oscillators = [];
  gains = [];
  resume() {
    this.state = 'running';
  }
  createGain() {
    const gain = { gain: { value: 1 }, connect() {} };
    this.gains.push(gain);
    return gain;
  }
  createOscillator() {
    const oscillator = {
      type: 'sine',
      frequency: { value: 440 },
      starts: [],
      stops: [],
      connect() {},
      disconnect() {},
      start(when) {
        this.starts.push(when);
      },
      stop(when) {
        this.stops.push(when);
      },
    };
    this.oscillators.push(oscillator);
    return oscillator;
  }
}

// The page's clock reads 2000 ms when the speaker joins, the audio clock 10 s: a page moment m plays
// at m / 1000 - 2 + 10, and 50 ms later.
function joinedSpeaker(tonesBefore = []) {
  const context = new FakeContext();
  const changes = [];
  const speaker = new Speaker(() => context, () => changes.push(speaker.state));
  for (const tone of tonesBefore) speaker.queued(tone);
  mock.method(performance, 'now', () => 2000);
  speaker.join();
  mock.restoreAll();
  return { speaker, context, changes };
}

// Where the speaker puts page moment `ms` on the audio clock.
const audio = (ms) => ms / 1000 + (10 + 0.05 - 2000 / 1000);

const tone = (startMs, endMs, divisor = 1193) =>
  ({ divisor, freqHz: 1193182 / divisor, startMs, endMs, start: startMs * 10, end: endMs * 10 });

test('silent until a gesture, then what is still to come plays', () => {
  const context = new FakeContext();
  const speaker = new Speaker(() => context);
  speaker.queued(tone(1000, 1500));
  speaker.queued(tone(1500, 3000));
  assert.equal(speaker.state, 'waiting');
  assert.equal(context.oscillators.length, 0);

  const joined = joinedSpeaker([tone(1000, 1500), tone(1500, 3000), tone(3000, 3100, 2386)]);
  assert.deepEqual(joined.changes, ['on']);
  const [sounding, next] = joined.context.oscillators;
  assert.equal(joined.context.oscillators.length, 2, 'the tone that has ended is not played');
  assert.deepEqual([sounding.starts, sounding.stops], [[10], [audio(3000)]], 'the sounding tone from now to its end');
  assert.deepEqual([next.type, next.frequency.value], ['square', 1193182 / 2386]);
  assert.deepEqual([next.starts, next.stops], [[audio(3000)], [audio(3100)]]);
});

test('tones keep their lengths and follow each other without a gap', () => {
  const { speaker, context } = joinedSpeaker();
  const lengths = [16, 6, 224, 144, 144];   // in 1/32 ticks
  let at = 2500;
  for (const units of lengths) {
    const ms = (units * 2048 * 1000) / 1193182;
    speaker.queued(tone(at, at + ms));
    at += ms;
  }
  const played = context.oscillators.map((o) => [o.starts[0], o.stops.at(-1)]);
  played.forEach(([start, stop], i) => {
    assert.ok(Math.abs(stop - start - (lengths[i] * 2048) / 1193182) < 1e-9, `tone ${i}'s length`);
    if (i > 0) assert.equal(start, played[i - 1][1], `tone ${i} starts as tone ${i - 1} ends`);
  });
  assert.deepEqual(speaker.sounded.map((s) => s.start), played.map(([start]) => start));
});

test('a tone cut short stops at its new end, and one cut to nothing plays nothing', () => {
  const { speaker, context } = joinedSpeaker();
  speaker.queued(tone(2000, 4000));
  speaker.queued(tone(4000, 6000));
  // A silence at 3000 ms, as the program sends it: the sounding tone ends then, the waiting one at
  // its start.
  speaker.cut({ index: 0, endMs: 3000, end: 30000 });
  speaker.cut({ index: 1, endMs: 4000, end: 40000 });
  const [sounding, waiting] = context.oscillators;
  assert.deepEqual([sounding.starts[0], sounding.stops.at(-1)], [audio(2000), audio(3000)]);
  assert.equal(waiting.stops.at(-1), waiting.starts[0], 'stopped as it would start: it plays nothing');
  assert.deepEqual(speaker.schedule.map(({ start, end }) => [start, end]), [[20000, 30000], [40000, 40000]]);
});

test('the speaker control mutes and unmutes', () => {
  const { speaker, context, changes } = joinedSpeaker();
  speaker.setMuted(true);
  assert.equal(context.gains[0].gain.value, 0);
  assert.equal(speaker.state, 'muted');
  speaker.setMuted(false);
  assert.ok(context.gains[0].gain.value > 0);
  assert.deepEqual(changes, ['on', 'muted', 'on']);
});
