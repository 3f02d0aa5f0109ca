import { describe, expect, it } from 'vitest';
import { fixtureDocument } from '../document/documentFixtures';
import { resolveOptionalMask } from './resolveOptionalMask';

describe('resolveOptionalMask', () => {
  const document = fixtureDocument();

  it('gives nothing when the op names no mask', () => {
    expect(resolveOptionalMask(undefined, 2, 2, document)).toBeUndefined();
  });

  it('resolves a mask over the canvas', () => {
    expect(resolveOptionalMask({ points: [{ x: 1, y: 0 }] }, 2, 2, document)).toEqual(Uint8Array.of(0, 1, 0, 0));
  });

  it('passes the mask messages through, the unreplaced live selection among them', () => {
    expect(resolveOptionalMask({ points: [{ x: 2, y: 0 }] }, 2, 2, document)).toBe('mask point out of bounds: (2, 0)');
    expect(resolveOptionalMask({ selection: true }, 2, 2, document)).toBe(
      'mask {selection:true} requires the GUI bridge (no active selection reached the core)',
    );
  });
});
