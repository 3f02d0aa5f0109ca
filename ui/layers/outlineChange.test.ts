import { describe, expect, it } from 'vitest';
import { outlineFieldChange } from './outlineChange';

describe('outlineFieldChange', () => {
  it('switches the effect on from the default outline when a field is used while it is off', () => {
    expect(outlineFieldChange(undefined, { color: 3 })).toEqual({ color: 3, width: 1, shape: 'square', place: 'outside' });
  });

  it('sends only the change while the effect is on', () => {
    expect(outlineFieldChange({ color: 2, width: 4, shape: 'circle', place: 'both' }, { width: 5 })).toEqual({ width: 5 });
  });
});
