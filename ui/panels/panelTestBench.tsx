import { useState } from 'react';
import type { Quad } from '../core/document/deformer';
import type { Point } from '../core/document/point';
import { benchHost } from '../chrome/benchHost';
import { TransformPanel } from './TransformPanel';

/*
 * Test builds only: the Transform panel on an open free transform of its own, for browser tests of
 * the numeric fields before the editor's transform session shows its corners. The panel's edits
 * change the bench's corners as the session would, and every call is recorded.
 */

/** A call the panel made: an undo checkpoint, or the corners it set (with whether it came from a scrub). */
export type TransformBenchCall = { call: 'arm' } | { call: 'corners'; corners: Quad };

let calls: TransformBenchCall[] = [];

function FreeTransformBench({ start, srcCorners, pivot }: { start: Quad; srcCorners: Quad | null; pivot: Point }) {
  const [corners, setCorners] = useState(start);
  return (
    <TransformPanel
      target={{ kind: 'transform', corners, srcCorners, pivot }}
      onArm={() => calls.push({ call: 'arm' })}
      onCornersChange={(next) => {
        calls.push({ call: 'corners', corners: next });
        setCorners(next);
      }}
      onFloatingNudge={() => {}}
    />
  );
}

const bench = benchHost('data-panel-bench', 'position:fixed;left:0;top:0;width:260px;z-index:1000;background:#fff');

/** Shows the panel on a free transform with these corners, in a 260 px column at the window's top left. */
function mountTransformPanel(corners: Quad, srcCorners: Quad | null, pivot: Point): void {
  bench.unmount();
  calls = [];
  bench.show(<FreeTransformBench start={corners} srcCorners={srcCorners} pivot={pivot} />);
}

function unmountTransformPanel(): void {
  bench.unmount();
}

/** The calls since the panel was mounted. */
function transformPanelCalls(): TransformBenchCall[] {
  return calls.slice();
}

/** What the test hook offers of the panels. */
export const panelTestBench = { mountTransformPanel, unmountTransformPanel, transformPanelCalls };

export type PanelTestBench = typeof panelTestBench;
