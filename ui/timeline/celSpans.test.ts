import { describe, expect, it } from 'vitest';
import type { LayerRow, PlacementRow } from '../editor/editorSnapshot';
import { collapsedFrameTags, displayColumns } from './displayColumns';
import { celSpan, columnFirstVisible, firstVisibleFrame, layerLinkRuns, partBandMark, spanAnchor, tweenMembership } from './celSpans';
import { frameViews } from './timelineFixtures';

describe('part band marks', () => {
  const marks = (phase: number, repeat: 'loop' | number) =>
    Array.from({ length: 10 }, (_, offset) => {
      const { hold, seam } = partBandMark(offset, 4, phase, repeat);
      return hold ? 'h' : seam ? 's' : '.';
    }).join('');

  it('shows seams where the part starts over and holds after its repeats', () => {
    expect(marks(0, 2)).toBe('....s...hh');
    expect(marks(1, 2)).toBe('...s...shh');
    expect(marks(0, 'loop')).toBe('....s...s.');
    expect(marks(0, 1.5)).toBe('....s...s.');
  });
});

describe('cel spans', () => {
  const frames = frameViews(7);
  const links = new Map([
    ['L:f1', 'g0'],
    ['L:f4', 'g0'],
    ['L:f5', 'g1'],
    ['L:f6', 'g1'],
  ]);

  it('finds link runs of adjacent frames only', () => {
    const runs = layerLinkRuns('L', frames, links);
    expect(runs.map((run) => (run ? `${run.from}-${run.to}` : '.'))).toEqual(['.', '1-1', '.', '.', '4-4', '5-6', '5-6']);
    expect(celSpan({}, 1, undefined, runs[1], null)).toBeNull();
    expect(celSpan({}, 6, undefined, runs[6], null)).toEqual({ kind: 'link', from: 5, to: 6 });
  });

  it('prefers the part range, then the tween span, then the link run', () => {
    const placement = { from: 2, to: 5 } as PlacementRow;
    const clip: Pick<LayerRow, 'kind' | 'placement'> = { kind: 'clip', placement };
    const tween = tweenMembership([{ id: 't', layerId: 'L', frameIds: ['f3', 'f4', 'f5'], easing: 'linear', kind: 'freeTransform' }]);
    const run = { from: 3, to: 6 };
    expect(celSpan(clip, 4, tween.get('L:f4'), run, null)).toEqual({ kind: 'part', from: 2, to: 5 });
    expect(celSpan(clip, 4, undefined, null, { from: 4, to: 6 })).toEqual({ kind: 'part', from: 4, to: 6 });
    expect(celSpan({}, 4, tween.get('L:f4'), run, null)).toEqual({ kind: 'tween', from: 3, to: 5 });
    expect(celSpan({ kind: 'clip', placement: { from: -1, to: -1 } as PlacementRow }, 4, undefined, null, null)).toBeNull();
  });

  it('anchors a span at the first visible frame, held inside the span', () => {
    const columns = displayColumns(collapsedFrameTags(10, [], []), new Set([4]));
    expect(firstVisibleFrame(columns, 0)).toBe(0);
    // Column 4 is the spacer before frame 4.
    expect(firstVisibleFrame(columns, 4 * 40)).toBe(4);
    expect(firstVisibleFrame(columns, 6 * 40 + 10)).toBe(5);
    expect(spanAnchor({ from: 2, to: 6 }, 5)).toBe(5);
    expect(spanAnchor({ from: 2, to: 6 }, 0)).toBe(2);
    expect(spanAnchor({ from: 2, to: 6 }, 9)).toBe(6);
  });
});

describe('the first visible frame a column is given', () => {
  it('finds every anchor the first visible frame itself finds, for every span, frame and scroll', () => {
    for (let from = 0; from < 8; from++) {
      for (let to = from; to < 8; to++) {
        for (let fi = from; fi <= to; fi++) {
          for (let firstVisible = 0; firstVisible < 10; firstVisible++) {
            const anchored = spanAnchor({ from, to }, firstVisible) === fi;
            expect(spanAnchor({ from, to }, columnFirstVisible(firstVisible, fi)) === fi, `${from}–${to} at ${fi}, ${firstVisible}`).toBe(anchored);
          }
        }
      }
    }
  });

  it('stays the same for a column the scroll has left well behind or not yet reached', () => {
    expect(new Set([10, 20, 30].map((firstVisible) => columnFirstVisible(firstVisible, 4)))).toEqual(new Set([5]));
    expect(new Set([0, 1, 2].map((firstVisible) => columnFirstVisible(firstVisible, 8)))).toEqual(new Set([7]));
  });
});
