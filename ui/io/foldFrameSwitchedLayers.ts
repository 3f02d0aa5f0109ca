import type { ConvertedLayer } from './convertedLayer';
import type { ImportReportItem } from './importReport';

/** Whether two per-frame layers both show something in one frame. */
function overlap(a: ConvertedLayer, b: ConvertedLayer): boolean {
  return a.frames!.some((picture, k) => picture !== null && b.frames![k] !== null);
}

function canJoin(run: readonly ConvertedLayer[], candidate: ConvertedLayer): boolean {
  const first = run[0];
  return (
    candidate.frames !== undefined &&
    candidate.opacity === first.opacity &&
    candidate.clipped === first.clipped &&
    run.every((member) => !overlap(member, candidate))
  );
}

/** One layer of a run: the first layer's name and settings, the run's first label, per frame the first picture shown. */
function foldRun(run: readonly ConvertedLayer[], report: ImportReportItem[]): ConvertedLayer {
  const first = run[0];
  const folded: ConvertedLayer = {
    name: first.name,
    visible: first.visible,
    opacity: first.opacity,
    clipped: first.clipped,
    frames: first.frames!.map((_, k) => run.find((member) => member.frames![k] !== null)?.frames![k] ?? null),
  };
  const label = run.find((member) => member.label)?.label;
  if (label) folded.label = label;
  report.push({ kind: 'foldedAnimation', name: first.name, layerCount: run.length });
  return folded;
}

/**
 * Folds runs of neighbouring layers that take turns frame by frame (the poses of a cel animation,
 * each switched on in its own frames) into one layer per run. Groups are folded inside and break
 * runs; layers join a run only with equal opacity and clipping and when no frame shows two of them.
 */
export function foldFrameSwitchedLayers(layers: readonly ConvertedLayer[], report: ImportReportItem[]): ConvertedLayer[] {
  const out: ConvertedLayer[] = [];
  let run: ConvertedLayer[] = [];
  const endRun = () => {
    if (run.length >= 2) out.push(foldRun(run, report));
    else out.push(...run);
    run = [];
  };
  for (const layer of layers) {
    if (layer.children) {
      endRun();
      out.push({ ...layer, children: foldFrameSwitchedLayers(layer.children, report) });
      continue;
    }
    if (!layer.frames) {
      endRun();
      out.push(layer);
      continue;
    }
    if (run.length > 0 && !canJoin(run, layer)) endRun();
    run.push(layer);
  }
  endRun();
  return out;
}
