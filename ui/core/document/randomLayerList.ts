import type { Layer } from './layer';

/**
 * Seeded random layer lists for tests that compare two ways of answering the
 * same question: nested groups, hidden, locked and clipped layers, and on
 * request one kind of malformed tree (a missing parent, a child listed
 * before its group, a parent cycle, a repeated id, a layer that is its own
 * parent).
 */

/** Random choices drawn from one generator. */
export class RandomPicks {
  constructor(private readonly random: () => number) {}

  /** An integer from `low` to `high`, both included. */
  int(low: number, high: number): number {
    return low + Math.floor(this.random() * (high - low + 1));
  }

  chance(probability: number): boolean {
    return this.random() < probability;
  }

  pick<T>(items: readonly T[]): T {
    return items[this.int(0, items.length - 1)];
  }
}

/** Opacities as the editor stores them, with the edges: 0, full, and a few that need rounding. */
const opacities = [1, 1, 1, 0.5, 0.6, 0.35, 0.1, 0.999, 0.003, 0];

/** The items in a random order. */
export function shuffled<T>(picks: RandomPicks, items: readonly T[]): T[] {
  const result = items.slice();
  for (let i = result.length - 1; i > 0; i--) {
    const j = picks.int(0, i);
    [result[i], result[j]] = [result[j], result[i]];
  }
  return result;
}

/**
 * A layer list of `count` layers: a random tree written out group first,
 * with one kind of trouble when `malformed` is set.
 */
export function randomLayerList(picks: RandomPicks, count: number, prefix: string, malformed: boolean): Layer[] {
  const rootKey = '';
  const children = new Map<string, Layer[]>([[rootKey, []]]);
  const groups: Layer[] = [];
  for (let k = 0; k < count; k++) {
    const layer: Layer = {
      id: `${prefix}${k}`,
      name: `${prefix}${k}`,
      visible: picks.chance(0.8),
      opacity: picks.pick(opacities),
    };
    const parent = groups.length > 0 && picks.chance(0.6) ? picks.pick(groups) : undefined;
    if (parent) layer.parentId = parent.id;
    if (picks.chance(0.35)) layer.clipped = true;
    if (picks.chance(0.2)) layer.locked = true;
    if (picks.chance(0.25)) {
      layer.kind = 'group';
      groups.push(layer);
      children.set(layer.id, []);
    }
    children.get(layer.parentId ?? rootKey)!.push(layer);
  }
  const layers: Layer[] = [];
  const writeOut = (siblings: readonly Layer[]): void => {
    for (const layer of siblings) {
      layers.push(layer);
      writeOut(children.get(layer.id) ?? []);
    }
  };
  writeOut(children.get(rootKey)!);
  if (malformed && layers.length > 2) spoilTree(picks, layers);
  return layers;
}

/** Breaks the tree in one of the ways a hand-edited or damaged file could. */
export function spoilTree(picks: RandomPicks, layers: Layer[]): void {
  const victim = picks.int(1, layers.length - 1);
  switch (picks.int(0, 4)) {
    case 0:
      layers[victim] = { ...layers[victim], parentId: 'missing-group' };
      break;
    case 1: {
      // A child listed before its group.
      const [moved] = layers.splice(victim, 1);
      layers.unshift(moved);
      break;
    }
    case 2: {
      const other = picks.int(0, victim - 1);
      layers[other] = { ...layers[other], parentId: layers[victim].id, kind: 'group' };
      layers[victim] = { ...layers[victim], parentId: layers[other].id, kind: 'group' };
      break;
    }
    case 3:
      layers[victim] = { ...layers[victim], parentId: layers[victim].id };
      break;
    default:
      layers[victim] = { ...layers[victim], id: layers[picks.int(0, victim - 1)].id };
  }
}
