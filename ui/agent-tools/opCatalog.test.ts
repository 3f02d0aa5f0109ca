import { describe, expect, it } from 'vitest';
import { opRegistry, opRegistryEntry } from '../core/ops/opRegistry';
import { maxDrawTextLength, maxOpTextLength } from '../core/ops/opTextLimits';
import { opCatalog } from './opCatalog';

/** Every op shape of the text: the op's name and the parameter names the shape lists. */
function opShapes(text: string): { op: string; parameters: string[] }[] {
  const shapes: { op: string; parameters: string[] }[] = [];
  for (const match of text.matchAll(/\{op:'(\w+)'/g)) {
    // The shape runs to the brace that closes the one before "op".
    let depth = 0;
    let end = match.index;
    for (; end < text.length; end++) {
      if ('{[('.includes(text[end])) depth++;
      else if ('}])'.includes(text[end]) && --depth === 0) break;
    }
    const inside = text.slice(match.index + match[0].length, end);
    shapes.push({ op: match[1], parameters: topLevelKeys(inside) });
  }
  return shapes;
}

/** The keys of ", a, b?, c:'x'|'y', d | e, …same" at nesting depth 0. */
function topLevelKeys(list: string): string[] {
  const pieces: string[] = [];
  let depth = 0;
  let piece = '';
  for (const character of list) {
    if ('{[('.includes(character)) depth++;
    if ('}])'.includes(character)) depth--;
    if (depth === 0 && (character === ',' || character === '|')) {
      pieces.push(piece);
      piece = '';
    } else if (depth === 0) {
      piece += character;
    }
  }
  pieces.push(piece);
  // Values of a union ('a'|'b', null, a count n) are no keys.
  const literals = new Set(['null', 'n']);
  return pieces
    .map((text) => /^\s*([A-Za-z]\w*)/.exec(text)?.[1])
    .filter((key): key is string => key !== undefined && !literals.has(key));
}

describe('the op catalogue', () => {
  it('names every op of the engine and no other', () => {
    const named = new Set(opShapes(opCatalog).map((shape) => shape.op));
    const registered = opRegistry.map((entry) => entry.name);
    expect(registered.filter((name) => !named.has(name))).toEqual([]);
    expect([...named].filter((name) => !opRegistryEntry(name))).toEqual([]);
    expect(named.size).toBe(101);
  });

  it('states the limits the engine holds every op to, and the traps of a missing colour', () => {
    expect(opCatalog).toContain(`every text in an op (a name, an id, a color, an option) is at most ${maxOpTextLength} characters`);
    expect(opCatalog).toContain(`the text drawText stamps at most ${maxDrawTextLength}`);
    expect(opCatalog).toContain('an absent color paints TRANSPARENT');
    expect(opCatalog).toContain('an entry without color or with any other key is refused');
  });

  it('lists only parameters the op accepts', () => {
    const wrong: string[] = [];
    for (const { op, parameters } of opShapes(opCatalog)) {
      const accepted = opRegistryEntry(op)?.parameters ?? [];
      for (const parameter of parameters) {
        if (!accepted.includes(parameter)) wrong.push(`${op}.${parameter}`);
      }
    }
    expect(wrong).toEqual([]);
  });

  it('teaches in the fixed order of sections, ending with the deformer parameters', () => {
    const headings = opCatalog
      .split('\n')
      .filter((line) => line !== '' && !line.startsWith('- ') && !line.startsWith('  ') && line.includes(':'))
      .map((line) => line.slice(0, line.search(/[ (:]/)));
    expect(headings.slice(2)).toEqual([
      'Drawing',
      'Shared',
      'Pixel-perfect',
      'Layers',
      'Terrain',
      'Deformer',
      'Frames',
      'Tween',
      'Frame',
      'Palette',
      'Palette',
      'Palette',
      'Slices',
      'Saved',
      'Document',
      'Parts',
      'DeformerParams',
    ]);
    expect(opCatalog.startsWith('An op is one JSON object whose "op" names the operation')).toBe(true);
  });
});
