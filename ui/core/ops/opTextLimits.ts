import { preparedPixels } from './drawing/wellFormedPixelLists';
import { opName, type Op } from './op';

/** The longest text an op may carry anywhere (names, ids, colours, options): a name is as long as a file name may be. */
export const maxOpTextLength = 256;
/** The longest text `drawText` stamps: lines of the smallest font that cover the largest canvas several times over. */
export const maxDrawTextLength = 32_768;

/** How deep an op's values are searched; deeper values are the op's own to refuse. */
const searchDepth = 16;

/** Where a text sits below an op's key, innermost step first; spelled out only for a text that is refused. */
type Steps = (string | number)[];

function pathOf(steps: Steps): string {
  let path = '';
  for (let index = steps.length - 1; index >= 0; index--) {
    const step = steps[index];
    path = typeof step === 'number' ? `${path}[${step}]` : path === '' ? step : `${path}.${step}`;
  }
  return path;
}

/**
 * The first text inside a record or list (depth first, in key order) longer than the limit of
 * nested texts, with the steps to it; undefined when every text fits. Records and lists deeper
 * than the search depth are not searched.
 */
function longTextWithin(value: object, depth: number): { steps: Steps; length: number } | undefined {
  if (depth >= searchDepth) return undefined;
  const visit = (item: unknown, step: string | number) => {
    if (typeof item === 'string') return item.length > maxOpTextLength ? { steps: [step], length: item.length } : undefined;
    if (typeof item !== 'object' || item === null) return undefined;
    const found = longTextWithin(item, depth + 1);
    found?.steps.push(step);
    return found;
  };
  if (Array.isArray(value)) {
    for (let index = 0; index < value.length; index++) {
      const found = visit(value[index], index);
      if (found) return found;
    }
    return undefined;
  }
  const record = value as Record<string, unknown>;
  for (const key in record) {
    if (!Object.hasOwn(record, key)) continue;
    const found = visit(record[key], key);
    if (found) return found;
  }
  return undefined;
}

/**
 * The refusal of the first text in the op that is longer than its limit, naming where it sits
 * and the limit; undefined when every text fits. Measured before anything reads the op, so a
 * name of megabytes is refused at once and never reaches the document, its history or its
 * recovery copy.
 */
export function opTextLengthProblem(op: Op): string | undefined {
  for (const key of Object.keys(op)) {
    const value = op[key];
    if (typeof value === 'string') {
      const limit = key === 'text' && opName(op) === 'drawText' ? maxDrawTextLength : maxOpTextLength;
      if (value.length > limit) return `${key} too long (${value.length} characters, max ${limit})`;
      continue;
    }
    if (typeof value !== 'object' || value === null || preparedPixels(value)) continue;
    const found = longTextWithin(value, 0);
    if (found) return `${pathOf([...found.steps, key])} too long (${found.length} characters, max ${maxOpTextLength})`;
  }
  return undefined;
}
