import { readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { fromDocumentFile } from '../core/document/fromDocumentFile';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { heroSampleDocument } from './heroSampleDocument';

const samplePath = resolve(import.meta.dirname, '../../samples/hero.ulo');

/** The sample as the editor saves documents: two-space indentation, no final newline. */
function sampleText(): string {
  return JSON.stringify(toDocumentFile(heroSampleDocument()), null, 2);
}

describe('samples/hero.ulo', () => {
  // UPDATE_SAMPLES=1 writes the file anew after a change of the sample document.
  if (process.env.UPDATE_SAMPLES === '1') writeFileSync(samplePath, sampleText());

  it('is the sample document as the document writer stores it', () => {
    expect(readFileSync(samplePath, 'utf8')).toBe(sampleText());
  });

  it('reads back with its tags, slice, recipes and shared shadow image', () => {
    const document = fromDocumentFile(JSON.parse(readFileSync(samplePath, 'utf8')));
    expect(document).not.toBeNull();
    expect(document!.tags.map((tag) => tag.name)).toEqual(['idle', 'walk']);
    expect(document!.slices.map((slice) => slice.name)).toEqual(['head']);
    expect(document!.exports?.map((recipe) => recipe.name)).toEqual(['walk', 'sheet']);
    const shadowImages = new Set(document!.frames.map((frame) => document!.cels.get(`layer-shadow:${frame.id}`)?.imageId));
    expect(shadowImages.size).toBe(1);
  });
});
