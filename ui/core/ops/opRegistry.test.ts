import { describe, expect, it } from 'vitest';
import { opRegistry, opRegistryEntry, opsAcceptingParameter } from './opRegistry';
import { parameterHint, parameterHintCount } from './parameterHints';
import { documentOpsInsidePart, partScopableOps } from './partScopes';

describe('opRegistry', () => {
  it('holds 101 distinct ops split over the families as their executors expect', () => {
    expect(opRegistry).toHaveLength(101);
    expect(new Set(opRegistry.map((entry) => entry.name)).size).toBe(101);
    const perFamily = new Map<string, number>();
    for (const entry of opRegistry) perFamily.set(entry.family, (perFamily.get(entry.family) ?? 0) + 1);
    expect(Object.fromEntries(perFamily)).toEqual({
      drawing: 14,
      deform: 10,
      layer: 16,
      terrain: 5,
      frame: 14,
      tween: 7,
      palette: 19,
      document: 10,
      part: 6,
    });
  });

  it.each(['constructor', '__proto__', 'toString', 'hasOwnProperty', ''])('treats %j as unknown', (name) => {
    expect(opRegistryEntry(name)).toBeUndefined();
  });

  it('lists the ops accepting a key in registry order', () => {
    expect(opsAcceptingParameter('intoClipId')).toEqual(['addLayer']);
    expect(opsAcceptingParameter('clipId')).toEqual(['addLayer', 'resizeClip', 'renameClip']);
    expect(opsAcceptingParameter('factor')).toEqual(['scaleDocument']);
    expect(opsAcceptingParameter('nothing')).toEqual([]);
  });

  it('keeps the scope sets within the registry and apart from each other', () => {
    expect(partScopableOps.size).toBe(53);
    expect(documentOpsInsidePart.size).toBe(25);
    for (const name of [...partScopableOps, ...documentOpsInsidePart]) expect(opRegistryEntry(name)).toBeDefined();
    for (const name of partScopableOps) expect(documentOpsInsidePart.has(name)).toBe(false);
    expect(partScopableOps.has('addLayer')).toBe(false);
  });

  it('has 14 hints, each for a key its op does not accept', () => {
    expect(parameterHintCount).toBe(14);
    expect(parameterHint('paintTerrain', 'pixels')).toBe(
      'paintTerrain takes CELL coordinates: cells:[{x,y}] | rect:{x,y,w,h} | fill:{x,y}',
    );
    expect(parameterHint('addFrame', 'durationMs')).toBeUndefined();
    expect(parameterHint('constructor', 'constructor')).toBeUndefined();
  });
});
