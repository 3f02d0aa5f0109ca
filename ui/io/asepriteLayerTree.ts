import { layerFlag, layerType } from './asepriteFormat';
import type { ImportReportItem } from './importReport';
import type { AseLayer } from './readAsepriteFile';

/** A layer of the file that becomes a document layer, with the file index of the group holding it. */
export interface AseTreeEntry {
  index: number;
  parentIndex: number | null;
}

function isKept(layer: AseLayer): boolean {
  if (layer.type === layerType.group) return true;
  return layer.type === layerType.image && (layer.flags & layerFlag.reference) === 0;
}

/**
 * The file's layers as a tree, in document order (a group right before its whole subtree). Each
 * layer belongs to the nearest earlier layer of a lower child level; when that one is not a kept
 * group (a tilemap, a reference layer, or a stray image layer), to the group that holds it in turn.
 * Reference layers are left out with a report line; tilemap layers were reported when read.
 */
export function aseLayerTree(layers: readonly AseLayer[], report: ImportReportItem[]): AseTreeEntry[] {
  const parentOf: (number | null)[] = [];
  const childrenOf = new Map<number | null, number[]>();
  // Earlier layers of rising child level: the nearest one below a level is found without a rescan.
  const lowerLevels: number[] = [];
  layers.forEach((layer, index) => {
    while (lowerLevels.length > 0 && layers[lowerLevels[lowerLevels.length - 1]].childLevel >= layer.childLevel) lowerLevels.pop();
    let parent: number | null = lowerLevels.length > 0 ? lowerLevels[lowerLevels.length - 1] : null;
    lowerLevels.push(index);
    while (parent !== null && !(layers[parent].type === layerType.group && isKept(layers[parent]))) parent = parentOf[parent];
    parentOf.push(parent);
    if (!isKept(layer)) {
      if (layer.type === layerType.image) report.push({ kind: 'skippedLayer', name: layer.name });
      return;
    }
    const siblings = childrenOf.get(parent) ?? [];
    siblings.push(index);
    childrenOf.set(parent, siblings);
  });
  // Walked with a stack of its own: a file may nest its layers deeper than the call stack reaches.
  const ordered: AseTreeEntry[] = [];
  const pending: AseTreeEntry[] = (childrenOf.get(null) ?? []).map((index) => ({ index, parentIndex: null })).reverse();
  while (pending.length > 0) {
    const entry = pending.pop()!;
    ordered.push(entry);
    const children = childrenOf.get(entry.index) ?? [];
    for (let k = children.length - 1; k >= 0; k--) pending.push({ index: children[k], parentIndex: entry.index });
  }
  return ordered;
}
