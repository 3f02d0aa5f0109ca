import type { Layer as PsdLayer } from 'ag-psd';
import { describe, expect, it, vi } from 'vitest';
import { celKey } from '../core/document/cel';
import { cel, fixtureDocument, layer, part, placing } from '../core/document/documentFixtures';
import type { Document } from '../core/document/document';
import { flattenFrameExport } from '../core/raster/blendFrame';
import { encodePsd } from './encodePsd';
import { fixturePalette } from './exportFixtures';
import { identifyLayerNames, psdToolsReading, type PsdToolsLayer } from './independentPsdReaders';
import { resolvePartExportModes } from './partExportModes';
import { listImageResources } from './psdImageResources';
import { readPsdFile } from './psdLibrary';

// psd-tools and ImageMagick start as programs of their own; on a busy machine that takes longer than the default limit.
vi.setConfig({ testTimeout: 30_000 });

/** 4 × 3 pixels, only the pixel at that position set to the slot. */
function dot(at: number, slot = 3): Uint8Array {
  const pixels = new Uint8Array(12);
  pixels[at] = slot;
  return pixels;
}

/**
 * Two frames of 100 and 45 ms: a half-opaque red-labelled group "Body" with "Skin" and a hidden
 * clipped "Shade", and "Eyes" that shows a different image in each frame.
 */
function characterDocument(): Document {
  return fixtureDocument({
    width: 4,
    height: 3,
    palette: { colors: fixturePalette.slice() },
    frames: [
      { id: 'f1', durationMs: 100 },
      { id: 'f2', durationMs: 45 },
    ],
    layers: [
      layer('body', { kind: 'group', name: 'Body', opacity: 0.5, label: '#E5484D' }),
      layer('skin', { parentId: 'body', name: 'Skin' }),
      layer('shade', { parentId: 'body', name: 'Shade', clipped: true, visible: false }),
      layer('eyes', { name: 'Eyes' }),
    ],
    cels: new Map([
      [celKey('skin', 'f1'), cel('skin', 'f1', new Uint8Array(12).fill(1), 'image-skin')],
      [celKey('skin', 'f2'), cel('skin', 'f2', new Uint8Array(12).fill(1), 'image-skin')],
      [celKey('shade', 'f1'), cel('shade', 'f1', dot(5, 2))],
      [celKey('eyes', 'f1'), cel('eyes', 'f1', dot(0))],
      [celKey('eyes', 'f2'), cel('eyes', 'f2', dot(1))],
    ]),
  });
}

/** psd-tools' layers reduced to what a reader sees in a layer panel. */
function panel(layers: PsdToolsLayer[]): unknown[] {
  return layers.map((entry) => {
    const row = `${entry.name} ${entry.visible ? 'shown' : 'hidden'} ${entry.opacity}${entry.clipping ? ' clipped' : ''}`;
    return entry.children ? { [row]: panel(entry.children) } : row;
  });
}

const bodyGroup = { 'Body shown 128': ['Skin shown 255', 'Shade hidden 255 clipped'] };

describe('encodePsd as real readers see it', () => {
  it.each([
    ['current', [bodyGroup, 'Eyes shown 255'], ['Skin', 'Shade', 'Eyes']],
    [
      'groups',
      [{ 'Frame 1 shown 255': [bodyGroup, 'Eyes shown 255'] }, { 'Frame 2 hidden 255': [bodyGroup, 'Eyes shown 255'] }],
      // The shade has no image in frame 2, so that frame's copy of it is an empty layer.
      ['Skin', 'Shade', 'Eyes', 'Skin', 'Eyes'],
    ],
    [
      'animation',
      [bodyGroup, { 'Eyes shown 255': ['Eyes 1 shown 255', 'Eyes 2 hidden 255'] }],
      ['Skin', 'Shade', 'Eyes 1', 'Eyes 2'],
    ],
  ] as const)('"%s" gives psd-tools the layer tree and identify the layer images', (frames, tree, identified) => {
    const psd = encodePsd(characterDocument(), { frames });
    const reading = psdToolsReading(psd);
    expect([reading.width, reading.height]).toEqual([4, 3]);
    expect(panel(reading.layers)).toEqual(tree);
    // identify lists the composite first, then every layer that holds pixels.
    expect(identifyLayerNames(psd).map((line) => line.split('|')[0])).toEqual(['', ...identified]);
    expect(reading.resourceIds.filter((id) => id === 4000)).toHaveLength(frames === 'animation' ? 1 : 0);
  });

  it('writes the frame timeline once, with delays in hundredths rounded half up, and the chosen frame active', () => {
    const psd = encodePsd(characterDocument(), { frames: 'animation', frameId: 'f2' });
    expect(listImageResources(psd)?.filter((resource) => resource.id === 4000)).toHaveLength(1);
    const read = readPsdFile(psd, { skipLayerImageData: true, skipCompositeImageData: true, skipThumbnail: true });
    expect(read.imageResources?.animations?.frames.map((frame) => [frame.id, frame.delay])).toEqual([
      [1, 0.1],
      [2, 0.05],
    ]);
    expect(read.imageResources?.animations?.animations[0].frames).toEqual([1, 2]);
    expect(read.imageResources?.animations?.animations[0].activeFrame).toBe(1);
  });

  it('stores layer colours, ids in pre-order and the chosen frame as composite', () => {
    const document = characterDocument();
    const psd = encodePsd(document, { frames: 'current', frameId: 'f2' });
    const read = readPsdFile(psd, { skipThumbnail: true });
    const body = read.children![0];
    expect([body.layerColor, body.id, body.children!.map((child) => child.id), read.children![1].id]).toEqual([
      'red',
      1,
      [2, 3],
      4,
    ]);
    // In frame 2 the eyes moved one pixel right.
    expect([read.children![1].left, read.children![1].top]).toEqual([1, 0]);
    expect(Buffer.from(read.imageData!.data).equals(Buffer.from(flattenFrameExport(document, 'f2')))).toBe(true);
  });
});

/** Which frames (1..) each named PSD layer is switched on in. */
function enabledFrames(layers: PsdLayer[]): Record<string, number[]> {
  const out: Record<string, number[]> = {};
  const visit = (list: PsdLayer[]) => {
    for (const entry of list) {
      out[entry.name!] = (entry.animationFrames ?? []).filter((flag) => flag.enable).flatMap((flag) => flag.frames);
      if (entry.children) visit(entry.children);
    }
  };
  visit(layers);
  return out;
}

describe('encodePsd in animation mode', () => {
  it('writes one layer for an image linked over frames and switches late layers on where they start', () => {
    const frames = ['f1', 'f2', 'f3'].map((id) => ({ id, durationMs: 100 }));
    const document = fixtureDocument({
      width: 4,
      height: 3,
      palette: { colors: fixturePalette.slice() },
      frames,
      layers: [layer('linked', { name: 'Linked' }), layer('late', { name: 'Late' })],
      cels: new Map([
        ...frames.map((frame) => [celKey('linked', frame.id), cel('linked', frame.id, dot(2), 'image-one')] as const),
        [celKey('late', 'f2'), cel('late', 'f2', dot(7), 'image-late')],
        [celKey('late', 'f3'), cel('late', 'f3', dot(7), 'image-late')],
      ]),
    });
    const read = readPsdFile(encodePsd(document, { frames: 'animation' }), { skipThumbnail: true });
    expect(read.children!.map((entry) => [entry.name, entry.hidden, entry.children === undefined])).toEqual([
      ['Linked', false, true],
      ['Late', true, true],
    ]);
    expect(enabledFrames(read.children!)).toEqual({ Linked: [1, 2, 3], Late: [2, 3] });
  });

  it('writes a one-frame document as its current tree without a timeline', () => {
    const document = characterDocument();
    document.frames = [document.frames[0]];
    const psd = encodePsd(document, { frames: 'animation' });
    expect(panel(psdToolsReading(psd).layers)).toEqual([bodyGroup, 'Eyes shown 255']);
    expect(listImageResources(psd)?.some((resource) => resource.id === 4000)).toBe(false);
  });
});

describe('encodePsd with placed parts', () => {
  /** A part "Arm" with one layer "Hand" (one pixel), placed at (2, 1). */
  function armDocument(): Document {
    const arm = part('clip-arm', [layer('hand', { name: 'Hand' })]);
    arm.name = 'Arm';
    arm.cels.set(celKey('hand', 'pf1'), cel('hand', 'pf1', Uint8Array.from([1, 0, 0, 0])));
    const document = fixtureDocument({
      width: 4,
      height: 3,
      palette: { colors: fixturePalette.slice() },
      layers: [layer('back', { name: 'Back' }), placing('useArm', 'clip-arm', { name: 'Arm' })],
      cels: new Map([[celKey('back', 'f1'), cel('back', 'f1', dot(0, 2))]]),
      clips: [arm],
    });
    document.layers[1].placement!.x = 2;
    document.layers[1].placement!.y = 1;
    return document;
  }

  it.each([
    ['explode', ['Back shown 255', { 'Arm shown 255': ['Hand shown 255'] }]],
    ['bake', ['Back shown 255', 'Arm shown 255']],
  ] as const)('"%s" writes the part as psd-tools shows', (mode, tree) => {
    const document = armDocument();
    const parts = resolvePartExportModes(document, new Map([['Arm', mode]]));
    const psd = encodePsd(document, { parts });
    expect(panel(psdToolsReading(psd).layers)).toEqual(tree);
    const read = readPsdFile(psd, { skipThumbnail: true });
    const armPixel = mode === 'explode' ? read.children![1].children![0] : read.children![1];
    // The part's one pixel lands at the placement's position.
    expect([armPixel.left, armPixel.top, armPixel.imageData?.width, armPixel.imageData?.height]).toEqual([2, 1, 1, 1]);
  });
});
