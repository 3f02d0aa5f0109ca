import { describe, expect, it } from 'vitest';
import { clipFrameKey, evaluateClipFrames, type ClipFrameKey } from './clipFrameEvaluation';

const key = (clipId: string, frame = 0): ClipFrameKey => ({ clipId, frame });

/** Evaluates with dependencies from a table; each value names the key and what its lookups saw. */
function evaluate(table: Map<string, ClipFrameKey[]>, keys: ClipFrameKey[], memo?: Map<string, string>) {
  const computed: string[] = [];
  const result = evaluateClipFrames<string>(
    keys,
    (k) => table.get(clipFrameKey(k)) ?? [],
    (k, lookup) => {
      computed.push(clipFrameKey(k));
      const seen = (table.get(clipFrameKey(k)) ?? []).map((dependency) => lookup(dependency) ?? 'none');
      return `${clipFrameKey(k)}(${seen.join(',')})`;
    },
    memo,
  );
  return { result, computed };
}

describe('evaluateClipFrames', () => {
  it('names a key by its part and frame', () => {
    expect(clipFrameKey(key('clip-a', 3))).toBe('clip-a#3');
  });

  it('computes each key once, after its dependencies', () => {
    const table = new Map([
      ['A#0', [key('B'), key('C')]],
      ['C#0', [key('B')]],
    ]);
    const { result, computed } = evaluate(table, [key('A'), key('C')]);
    expect(computed).toEqual(['B#0', 'C#0', 'A#0']);
    expect(result.get('A#0')).toBe('A#0(B#0(),C#0(B#0()))');
  });

  it('does not wait for a dependency that is still in progress', () => {
    const table = new Map([
      ['A#0', [key('B')]],
      ['B#0', [key('A')]],
    ]);
    const { result, computed } = evaluate(table, [key('A'), key('B')]);
    expect(computed).toEqual(['B#0', 'A#0']);
    expect(result.get('B#0')).toBe('B#0(none)');
    expect(result.get('A#0')).toBe('A#0(B#0(none))');
  });

  it('keeps and reuses the values of a memo from an earlier call', () => {
    const memo = new Map([['B#0', 'kept']]);
    const { result, computed } = evaluate(new Map([['A#0', [key('B')]]]), [key('A')], memo);
    expect(result).toBe(memo);
    expect(computed).toEqual(['A#0']);
    expect(memo.get('A#0')).toBe('A#0(kept)');
  });

  it('evaluates a very long chain without exhausting the call stack', () => {
    const count = 50000;
    const memo = evaluateClipFrames<number>(
      [key('chain', 0)],
      (k) => (k.frame + 1 < count ? [key('chain', k.frame + 1)] : []),
      (k, lookup) => (lookup(key('chain', k.frame + 1)) ?? 0) + 1,
    );
    expect(memo.get('chain#0')).toBe(count);
  });
});
