import { describe, expect, it, vi } from 'vitest';
import type { PlacedReference } from '../core/document/floatingViews';
import { describedReference } from './agentReference';
import { ReferenceFloats } from './referenceFloats';

const picture = (width: number, height: number) => ({ width, height }) as HTMLCanvasElement;
const placement: PlacedReference = { x: 1, y: 2, scale: 0.5, opacity: 0.5, above: false, desaturate: false, visible: true };

describe('the reference pictures of the tabs', () => {
  it('are readable the moment they change, and tell their listeners', () => {
    const floats = new ReferenceFloats();
    const listener = vi.fn();
    floats.subscribe(listener);
    floats.placeReference('tab-2', 'rough', picture(40, 20), placement);
    expect(describedReference(floats, 'tab-2')).toEqual({ name: 'rough', imageWidth: 40, imageHeight: 20, placed: placement });
    expect(describedReference(floats, 'tab-1')).toBeNull();
    expect(listener).toHaveBeenCalledTimes(1);

    const laid = floats.placedOf('tab-2')!;
    floats.patchPlacement(laid.id, { visible: false, opacity: 1 });
    expect(describedReference(floats, 'tab-2')?.placed).toEqual({ ...placement, visible: false, opacity: 1 });
  });

  it('keep one laid picture per tab; clearing says whether there was one', () => {
    const floats = new ReferenceFloats();
    floats.placeReference('tab-1', 'first', picture(4, 4), placement);
    floats.placeReference('tab-1', 'second', picture(8, 2), placement);
    floats.placeReference('tab-2', 'other', picture(2, 2), placement);
    expect(floats.floats.map((float) => float.name)).toEqual(['second', 'other']);
    expect(floats.clearReference('tab-1')).toBe(true);
    expect(floats.clearReference('tab-1')).toBe(false);
    expect(floats.floats.map((float) => float.name)).toEqual(['other']);
  });

  it('a picture taken back into its window is no longer laid, and closing it removes it', () => {
    const floats = new ReferenceFloats();
    floats.placeReference('tab-1', 'rough', picture(4, 4), placement);
    const { id } = floats.placedOf('tab-1')!;
    floats.unplaceFloat(id);
    expect(floats.placedOf('tab-1')).toBeNull();
    expect(floats.floats).toHaveLength(1);
    floats.placeFloat(id, placement);
    expect(floats.placedOf('tab-1')?.id).toBe(id);
    floats.closeFloat(id);
    expect(floats.floats).toEqual([]);
  });
});
