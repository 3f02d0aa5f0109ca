import { describe, expect, it } from 'vitest';
import { nestedPartsDocument } from '../document/documentFixtures';
import { documentAsClip } from './documentAsClip';

describe('documentAsClip', () => {
  const document = nestedPartsDocument();
  const { clip, dependencies } = documentAsClip(document, 'Imported');

  it('makes a part of the document with its size, frames and cels shared', () => {
    expect(clip).toMatchObject({ name: 'Imported', width: document.width, height: document.height });
    expect(clip.id).toMatch(/^clip-/);
    expect(clip.frames).toBe(document.frames);
    expect(clip.cels).toBe(document.cels);
  });

  it('copies every reachable part under a fresh id, in clips order, with placements re-pointed', () => {
    // The root reaches A, B and C; D is placed by nothing.
    expect(dependencies.map((part) => part.name)).toEqual(['clip-A', 'clip-B', 'clip-C']);
    const renamed = new Map(['clip-A', 'clip-B', 'clip-C'].map((name, i) => [name, dependencies[i].id]));
    for (const id of renamed.values()) expect(id).toMatch(/^clip-/);
    expect(new Set([clip.id, ...renamed.values()]).size).toBe(4);
    expect(dependencies[0].layers.map((layer) => layer.placement?.clipId)).toEqual(
      ['clip-B', 'clip-C', 'clip-B'].map((name) => renamed.get(name)),
    );
    const rootPlacements = clip.layers.map((layer) => layer.placement?.clipId);
    expect(rootPlacements).toEqual([undefined, renamed.get('clip-A'), 'clip-gone']);
    expect(dependencies[1].cels).toBe(document.clips[1].cels);
  });

  it('leaves the document as it was and shares the layers that place nothing', () => {
    expect(document.layers[1].placement?.clipId).toBe('clip-A');
    expect(document.clips[0].layers[0].placement?.clipId).toBe('clip-B');
    expect(clip.layers[0]).toBe(document.layers[0]);
    expect(clip.layers[1]).not.toBe(document.layers[1]);
  });
});
