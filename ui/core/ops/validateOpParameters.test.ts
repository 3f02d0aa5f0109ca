import { describe, expect, it } from 'vitest';
import type { Op } from './op';
import { validateOpParameters } from './validateOpParameters';

describe('validateOpParameters', () => {
  it.each<[string, Op, string | undefined]>([
    ['accepted keys only', { op: 'drawPixels', layerId: 'L', pixels: [] }, undefined],
    ['an op the registry lacks', { op: 'paintEverything', anything: 1 }, undefined],
    ['no op key at all', { layerId: 'L' }, undefined],
    ['an op named like an Object member', { op: 'constructor', x: 1 }, undefined],
    [
      'a hinted key',
      { op: 'addFrame', copyFrom: 'f' },
      "unknown parameter 'copyFrom' for op 'addFrame' \u2014 to copy a frame's pixels use op 'duplicateFrame'",
    ],
    [
      'a key other ops accept',
      { op: 'drawPixels', layerId: 'L', pixels: [], intoClipId: 'c' },
      "unknown parameter 'intoClipId' for op 'drawPixels'. Accepted: layerId, frameId, pixels, palette ('intoClipId' is accepted by: addLayer)",
    ],
    [
      'a key no op accepts',
      { op: 'deleteLayer', colour: '#fff' },
      "unknown parameter 'colour' for op 'deleteLayer'. Accepted: layerId",
    ],
    [
      'only the first of two unaccepted keys, in object order',
      { op: 'renameClip', zeta: 1, alpha: 2 },
      "unknown parameter 'zeta' for op 'renameClip'. Accepted: clipId, name",
    ],
    [
      'a key named like an Object member',
      { op: 'setTileMode', constructor: 1 },
      "unknown parameter 'constructor' for op 'setTileMode'. Accepted: tile",
    ],
    [
      'a hint with an ellipsis and an arrow',
      { op: 'setFrameLayerOrder', layerIds: [] },
      "unknown parameter 'layerIds' for op 'setFrameLayerOrder' \u2014 the parameter is 'order' \u2014 the whole layer-id stack bottom\u2192top",
    ],
    [
      'the same key hinted for one op and listed for another',
      { op: 'setSlice', factor: 2 },
      "unknown parameter 'factor' for op 'setSlice'. Accepted: sliceId, name, x, y, w, h, export ('factor' is accepted by: scaleDocument)",
    ],
  ])('%s', (_case, op, message) => {
    expect(validateOpParameters(op)).toBe(message);
  });

  it('refuses an own "__proto__" key made by JSON.parse', () => {
    const op = JSON.parse('{"op":"deleteTag","__proto__":{}}') as Op;
    expect(validateOpParameters(op)).toBe("unknown parameter '__proto__' for op 'deleteTag'. Accepted: tagId");
  });
});
