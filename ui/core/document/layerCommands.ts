import type { Cel, Document } from './document';
import { cloneLayers } from './cloneDocument';
import type { HistoryCommand } from './historyCommand';
import type { Layer } from './layer';
import { deleteRecordWithCelsCommand, insertRecordsWithCelsCommand } from './recordListCommands';

const layersOf = (document: Document): Layer[] => document.layers;

/** Inserts the layer at the array index with its cels; undo removes it and every cel of it. */
export function addLayerCommand(layer: Layer, cels: readonly Cel[], index: number): HistoryCommand {
  return insertRecordsWithCelsCommand('addLayer', layersOf, 'layerId', [layer], cels, index, cloneLayers);
}

export function addLayersCommand(layers: readonly Layer[], cels: readonly Cel[], index: number): HistoryCommand {
  return insertRecordsWithCelsCommand('addLayers', layersOf, 'layerId', layers, cels, index, cloneLayers);
}

/** Removes the layer and the given cels; undo puts the layer back at its index with those cels. */
export function deleteLayerCommand(layer: Layer, index: number, cels: readonly Cel[]): HistoryCommand {
  return deleteRecordWithCelsCommand('deleteLayer', layersOf, layer, index, cels, cloneLayers);
}

/** Swaps two entries of the layer array (both ways, so undo swaps them back). */
export function moveLayerCommand(indexA: number, indexB: number): HistoryCommand {
  const swap = (document: Document): void => {
    const { layers } = document;
    if (!(indexA in layers) || !(indexB in layers)) return;
    [layers[indexA], layers[indexB]] = [layers[indexB], layers[indexA]];
  };
  return { name: 'moveLayer', do: swap, undo: swap };
}
