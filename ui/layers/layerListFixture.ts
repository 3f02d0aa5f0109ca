import type { LayerRow } from '../editor/editorSnapshot';

const row = (id: string, parentId?: string, kind?: 'group'): LayerRow => ({
  id,
  name: id,
  visible: true,
  opacity: 1,
  ...(parentId ? { parentId } : {}),
  ...(kind ? { kind } : {}),
});

/**
 * A layer list bottom first: "bg", the group "g1" holding "a", "b" and the
 * group "g2" (which holds "c"), and "top". Shown top first it reads
 * top, g1, g2, c, b, a, bg.
 */
export const nestedLayers: readonly LayerRow[] = [
  row('bg'),
  row('g1', undefined, 'group'),
  row('a', 'g1'),
  row('b', 'g1'),
  row('g2', 'g1', 'group'),
  row('c', 'g2'),
  row('top'),
];
