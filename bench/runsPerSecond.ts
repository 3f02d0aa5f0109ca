import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';

// A full garbage collection on demand, so that each measurement pays for the garbage it made itself
// rather than leaving it to the next one.
setFlagsFromString('--expose-gc');
const collectGarbage = runInNewContext('gc') as () => void;

/** Processor time this process has used, in milliseconds (all its threads, user and system). */
function processorMs(): number {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
}

/**
 * How many times a second of processor time `run` completes when called
 * again and again for at least `minimumMs` of it, collecting the garbage it
 * made at the end. Processor time rather than wall time, so that other
 * programs busy on the same machine do not count.
 */
export function runsPerSecond(run: () => void, minimumMs: number): number {
  collectGarbage();
  let runs = 0;
  const start = processorMs();
  do {
    run();
    runs++;
  } while (processorMs() - start < minimumMs);
  collectGarbage();
  return runs / ((processorMs() - start) / 1000);
}

/** The middle value (the upper of the two middle ones for an even count). */
export function median(values: readonly number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[sorted.length >> 1];
}
