import type { Layer as PsdLayer } from 'ag-psd';
import { animationFrames, withAnimationResourceId } from './importPsd';
import { readPsdFile } from './psdLibrary';

/** What the import dialog tells about a Photoshop file before anything is imported. */
export interface PsdProbe {
  width: number;
  height: number;
  /** Layers that hold pictures, counted inside groups too. */
  layerCount: number;
  /** The frames of its animation; 1 for a still file. */
  frameCount: number;
}

function leafCount(layers: readonly PsdLayer[]): number {
  return layers.reduce((count, layer) => count + (layer.children ? leafCount(layer.children) : 1), 0);
}

/** The size, layers and frames of a Photoshop file, read without its pixels; null when unreadable. */
export function probePsd(bytes: Uint8Array): PsdProbe | null {
  try {
    const psd = readPsdFile(withAnimationResourceId(bytes), {
      skipLayerImageData: true,
      skipCompositeImageData: true,
      skipThumbnail: true,
      skipLinkedFilesData: true,
    });
    return {
      width: psd.width,
      height: psd.height,
      layerCount: leafCount(psd.children ?? []),
      frameCount: animationFrames(psd)?.frames.count ?? 1,
    };
  } catch {
    return null;
  }
}
