import { describe, expect, it } from 'vitest';
import { celKey } from './cel';
import { removeCelsCommand, replaceCelsCommand } from './celCommands';
import { cel, fixtureDocument } from './documentFixtures';

describe('cel commands', () => {
  it('replaces cels and puts the removed records back on undo', () => {
    const document = fixtureDocument();
    const old = cel('L', 'f1', Uint8Array.of(1, 1, 1, 1));
    const kept = cel('L', 'f2', new Uint8Array(4));
    document.cels.set(celKey('L', 'f1'), old);
    document.cels.set(celKey('L', 'f2'), kept);
    const moved = cel('M', 'f1', old.pixels, old.imageId);
    const command = replaceCelsCommand([old], [moved], 'moveCels');
    command.do(document);
    expect([...document.cels.keys()]).toEqual(['L:f2', 'M:f1']);
    expect(document.cels.get('M:f1')).toBe(moved);
    command.undo(document);
    expect([...document.cels.values()]).toEqual([kept, old]);
    expect(document.cels.get('L:f1')).toBe(old);
    expect(command.name).toBe('moveCels');
  });

  it('removes cels and stores the records back', () => {
    const document = fixtureDocument();
    const old = cel('L', 'f1', new Uint8Array(4));
    document.cels.set(celKey('L', 'f1'), old);
    const command = removeCelsCommand([old]);
    command.do(document);
    expect(document.cels.size).toBe(0);
    command.undo(document);
    expect(document.cels.get('L:f1')).toBe(old);
  });
});
