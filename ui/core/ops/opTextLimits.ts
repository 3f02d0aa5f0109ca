import { opName, type Op } from './op';

/** The longest text an op may carry anywhere (names, ids, colours, options): a name is as long as a file name may be. */
export const maxOpTextLength = 256;
/** The longest text `drawText` stamps: lines of the smallest font that cover the largest canvas several times over. */
export const maxDrawTextLength = 32_768;

/** How deep an op's values are searched; deeper values are the op's own to refuse. */
const searchDepth = 16;

function pathOf(parent: string, step: string | number): string {
  if (typeof step === 'number') return `${parent}[${step}]`;
  return parent === '' ? step : `${parent}.${step}`;
}

/**
 * The refusal of the first text in the op that is longer than its limit, naming where it sits
 * and the limit; undefined when every text fits. Measured before anything reads the op, so a
 * name of megabytes is refused at once and never reaches the document, its history or its
 * recovery copy.
 */
export function opTextLengthProblem(op: Op): string | undefined {
  // Paths are only spelled out for records and lists, and for a text that is refused.
  const pending: [value: unknown, parent: string, step: string | number, depth: number][] = Object.keys(op)
    .reverse()
    .map((key) => [op[key], '', key, 0]);
  while (pending.length > 0) {
    const [value, parent, step, depth] = pending.pop()!;
    if (typeof value === 'string') {
      const path = pathOf(parent, step);
      const limit = depth === 0 && step === 'text' && opName(op) === 'drawText' ? maxDrawTextLength : maxOpTextLength;
      if (value.length > limit) return `${path} too long (${value.length} characters, max ${limit})`;
      continue;
    }
    if (typeof value !== 'object' || value === null || depth >= searchDepth) continue;
    const path = pathOf(parent, step);
    if (Array.isArray(value)) {
      for (let index = value.length - 1; index >= 0; index--) pending.push([value[index], path, index, depth + 1]);
    } else {
      const record = value as Record<string, unknown>;
      for (const key of Object.keys(record).reverse()) pending.push([record[key], path, key, depth + 1]);
    }
  }
  return undefined;
}
