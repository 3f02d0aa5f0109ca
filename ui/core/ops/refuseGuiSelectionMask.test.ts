import { describe, expect, it } from 'vitest';
import { refuseGuiSelectionMask } from './refuseGuiSelectionMask';

const liveMask = { op: 'fill', layerId: 'L', x: 0, y: 0, color: '#fff', mask: { selection: true } };

describe('refuseGuiSelectionMask', () => {
  it('refuses the live selection only for a background document', () => {
    expect(refuseGuiSelectionMask(liveMask, true)).toBeNull();
    expect(refuseGuiSelectionMask({ ...liveMask, mask: { rect: { x: 0, y: 0, w: 1, h: 1 } } }, false)).toBeNull();
    expect(refuseGuiSelectionMask(liveMask, false)).toBe(
      'mask:{selection:true} targets the GUI selection, which belongs to the ACTIVE document — pass an explicit mask ({rect}/{points}/{saved}) when targeting a background documentId',
    );
  });
});
