/** Each pair of cases runs at least this many rounds and this long, after one warm-up run. */
const minimumRounds = 5;
const minimumMs = 1000;

/**
 * The fastest run of the work and of its plain loop, run in turns so that
 * other load on the machine falls on both alike; prints both and their
 * ratio. `prepare` runs untimed before each run of the work; `rounds` raises
 * the least number of rounds, for short work whose best run a busy machine
 * rarely leaves alone.
 */
export function compareWithPlain(
  name: string,
  work: () => void,
  plainWork: () => void,
  prepare: () => void = () => {},
  rounds = minimumRounds,
): void {
  prepare();
  work();
  plainWork();
  let best = Infinity;
  let plainBest = Infinity;
  const start = performance.now();
  for (let round = 0; round < rounds || performance.now() - start < minimumMs; round++) {
    prepare();
    const t0 = performance.now();
    work();
    const t1 = performance.now();
    plainWork();
    const t2 = performance.now();
    best = Math.min(best, t1 - t0);
    plainBest = Math.min(plainBest, t2 - t1);
  }
  const ratio = (best / plainBest).toFixed(2);
  const times = `${best.toFixed(1).padStart(9)} ms   plain ${plainBest.toFixed(1).padStart(8)} ms`;
  console.log(`${name.padEnd(56)} ${times}   ×${ratio}`);
}
