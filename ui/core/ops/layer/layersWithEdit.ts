import type { Layer } from '../../document/layer';

/** A copy of every layer in place order, the given one changed by the edit. */
export function layersWithEdit(layers: readonly Layer[], edited: Layer, edit: (copy: Layer) => void): Layer[] {
  return layers.map((layer) => {
    const copy = { ...layer };
    if (layer === edited) edit(copy);
    return copy;
  });
}
