// The PC speaker as a square wave through Web Audio. Each tone of the program's schedule comes with
// its start and end on the page's clock (performance.now(), in milliseconds) and is played by an
// oscillator started and stopped at those moments on the audio clock, so that tones keep their
// exact lengths and follow each other without a gap; a silence comes as the new ends of the tones it
// cut short. Browsers allow sound only after a key or a click: until join() the speaker keeps the
// schedule silently, and then plays what is still to come.

const kVolume = 0.15;   // a square wave at full scale is harsh
// Each tone is heard this long after its moment on the page's clock, so that a tone queued for "now"
// still starts on the audio clock with its full length (that clock moves in steps of a few ms).
const kLeadS = 0.05;

export class Speaker {
  #createContext;
  #onChange;
  #context = null;
  #gain = null;
  #offsetS = 0;   // audio clock minus page clock, in seconds
  #tones = [];
  muted = false;

  // `createContext`: makes the AudioContext (called at the first gesture). `onChange`: told when
  // the state (see `state`) changes.
  constructor(createContext, onChange = () => {}) {
    this.#createContext = createContext;
    this.#onChange = onChange;
  }

  // 'waiting' for a gesture, 'on' or 'muted'.
  get state() {
    if (!this.#context) return 'waiting';
    return this.muted ? 'muted' : 'on';
  }

  // The schedule as the program made it: divisor, start and end in 1/32 ticks.
  get schedule() {
    return this.#tones.map(({ divisor, start, end }) => ({ divisor, start, end }));
  }

  // The oscillators' frequencies and their start and stop moments on the audio clock, in seconds.
  get sounded() {
    return this.#tones.filter((tone) => tone.voice).map(({ freqHz, voice }) => ({ freqHz, ...voice.times }));
  }

  queued(tone) {
    this.#tones.push({ ...tone, voice: null });
    if (this.#context) this.#play(this.#tones[this.#tones.length - 1]);
  }

  // The program has cut the `index`-th tone of the schedule short: it now ends at `end`.
  cut({ index, endMs, end }) {
    const tone = this.#tones[index];
    tone.end = end;
    tone.endMs = endMs;
    if (tone.voice) this.#stop(tone.voice, this.#audioTime(endMs));
  }

  // A key or a click: sound may start.
  join() {
    if (this.#context) {
      // Suspended, or 'interrupted' (Safari, by a call or another app's sound).
      if (this.#context.state !== 'running') this.#context.resume();
      return;
    }
    this.#context = this.#createContext();
    if (this.#context.state === 'suspended') this.#context.resume();
    this.#gain = this.#context.createGain();
    this.#gain.gain.value = this.muted ? 0 : kVolume;
    this.#gain.connect(this.#context.destination);
    this.#offsetS = this.#context.currentTime + kLeadS - performance.now() / 1000;
    for (const tone of this.#tones) this.#play(tone);
    this.#onChange();
  }

  setMuted(muted) {
    this.muted = muted;
    if (this.#gain) this.#gain.gain.value = muted ? 0 : kVolume;
    this.#onChange();
  }

  #audioTime(pageMs) {
    return pageMs / 1000 + this.#offsetS;
  }

  #play(tone) {
    const now = this.#context.currentTime;
    const stop = this.#audioTime(tone.endMs);
    if (stop <= now) return;
    const oscillator = this.#context.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = tone.freqHz;
    oscillator.connect(this.#gain);
    oscillator.onended = () => oscillator.disconnect();
    const start = Math.max(now, this.#audioTime(tone.startMs));
    oscillator.start(start);
    tone.voice = { oscillator, times: { start, stop: start } };
    this.#stop(tone.voice, stop);
  }

  // A stop before the start plays nothing; a later call replaces an earlier one.
  #stop(voice, when) {
    voice.times.stop = Math.max(voice.times.start, when);
    voice.oscillator.stop(voice.times.stop);
  }
}
