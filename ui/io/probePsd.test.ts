import { describe, expect, it, vi } from 'vitest';
import { encodePsd } from './encodePsd';
import { framesDocument } from './exportFixtures';
import { probePsd } from './probePsd';
import { compositeOnlyPsd, poseAnimationPsd } from './psdImportFixtures';

// Outside programs make the fixtures; on a busy machine that takes longer than the default limit.
vi.setConfig({ testTimeout: 30_000 });

describe('probePsd', () => {
  it('tells size, leaf layers and animation frames without reading pixels', () => {
    expect(probePsd(poseAnimationPsd())).toEqual({ width: 4, height: 3, layerCount: 3, frameCount: 3 });
    expect(probePsd(compositeOnlyPsd())).toEqual({ width: 4, height: 3, layerCount: 0, frameCount: 1 });
  });

  it('counts layers inside groups and the frames of our own animations', () => {
    // Three frames of one layer: as groups, one group per frame holding that frame's layer.
    expect(probePsd(encodePsd(framesDocument(3), { frames: 'groups' }))).toMatchObject({ layerCount: 3, frameCount: 1 });
    expect(probePsd(encodePsd(framesDocument(3), { frames: 'animation' }))).toMatchObject({ width: 4, height: 3, frameCount: 3 });
  });

  it('answers null for bytes that are no Photoshop file', () => {
    expect(probePsd(new Uint8Array([1, 2, 3, 4, 5]))).toBeNull();
    expect(probePsd(new TextEncoder().encode('8BPS but nothing else'))).toBeNull();
  });
});
