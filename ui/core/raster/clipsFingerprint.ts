import type { Clip } from '../document/clip';
import type { Document } from '../document/document';

const fnvOffsetBasis = 2166136261;
const fnvPrime = 16777619;

/** A 32-bit FNV-1a hash fed with whole UTF-16 code units of texts and single bytes. */
class FnvHash {
  private hash = fnvOffsetBasis | 0;

  text(value: string | number): void {
    const text = String(value);
    for (let i = 0; i < text.length; i++) this.hash = Math.imul(this.hash ^ text.charCodeAt(i), fnvPrime);
  }

  bytes(values: Uint8Array): void {
    let hash = this.hash;
    for (let i = 0; i < values.length; i++) hash = Math.imul(hash ^ values[i], fnvPrime);
    this.hash = hash;
  }

  base36(): string {
    return (this.hash >>> 0).toString(36);
  }
}

function hashClip(hash: FnvHash, clip: Clip): void {
  hash.text(`${clip.id}:${clip.width}x${clip.height}|`);
  for (const frame of clip.frames) {
    hash.text(`${frame.id}:${frame.durationMs}:${frame.layerOrder?.join('>') ?? ''},`);
  }
  for (const layer of clip.layers) {
    const fields = [
      layer.id,
      layer.visible ? 1 : 0,
      layer.opacity ?? 1,
      layer.kind ?? '',
      layer.parentId ?? '',
      layer.clipped ? 1 : 0,
      layer.outline ? JSON.stringify(layer.outline) : '',
      layer.placement ? JSON.stringify(layer.placement) : '',
    ];
    hash.text(`${fields.join(':')};`);
  }
  for (const [key, cel] of clip.cels) {
    hash.text(`${key}=`);
    hash.bytes(cel.pixels);
  }
}

/**
 * A key over the whole content of every part, "" without parts. The render
 * cache keys frame composites with it, so any change inside any part renders
 * the host document's frames again.
 */
export function clipsFingerprint(document: Pick<Document, 'clips'>): string {
  if (document.clips.length === 0) return '';
  const hash = new FnvHash();
  for (const clip of document.clips) hashClip(hash, clip);
  return hash.base36();
}
