import { describe, expect, it } from 'vitest';
import { toolArgumentProblem } from './toolArgumentCheck';
import { findToolDefinition, toolDefinitions } from './toolDefinitions';

function problemOf(tool: string, args: Record<string, unknown>): string | null {
  return toolArgumentProblem(findToolDefinition(tool)!, args);
}

describe("a tool call's arguments against the tool's declared schema", () => {
  it.each([
    ['ulo_apply_ops', {}, 'invalid argument `ops` of ulo_apply_ops: it is required (an array of objects)'],
    ['ulo_apply_ops', { ops: 'addLayer' }, 'invalid argument `ops` of ulo_apply_ops: expected an array of objects, got "addLayer"'],
    ['ulo_apply_ops', { ops: [{ op: 'addLayer' }, 3] }, 'invalid argument `ops[1]` of ulo_apply_ops: expected an object, got 3'],
    ['ulo_apply_op', { op: [] }, 'invalid argument `op` of ulo_apply_op: expected an object, got []'],
    ['ulo_read_pixels', { format: 'rgb' }, 'invalid argument `format` of ulo_read_pixels: expected one of "index", "hex", got "rgb"'],
    ['ulo_screenshot', { scale: 'big' }, 'invalid argument `scale` of ulo_screenshot: expected an integer from 1 to 32, got "big"'],
    ['ulo_screenshot', { scale: 2.5 }, 'invalid argument `scale` of ulo_screenshot: expected an integer from 1 to 32, got 2.5'],
    ['ulo_set_reference', { png: null, x: '3' }, 'invalid argument `x` of ulo_set_reference: expected a number from -65536 to 65536, got "3"'],
    ['ulo_set_reference', { png: 7 }, 'invalid argument `png` of ulo_set_reference: expected a string or null, got 7'],
    ['ulo_set_reference', { png: null, above: 'yes' }, 'invalid argument `above` of ulo_set_reference: expected true or false, got "yes"'],
    // Where a tool has always worded a refusal itself, the check keeps its words.
    ['ulo_get_reference', { maxPx: '512' }, 'maxPx must be an integer in 64..2048, got: 512'],
    ['ulo_get_reference', { maxPx: 32 }, 'maxPx must be an integer in 64..2048, got: 32'],
    ['ulo_export_file', { scale: 3 }, 'scale must be one of 1, 2, 4, 8'],
    ['ulo_export_file', { kind: 'webp' }, 'unknown kind: webp (expected png | gif | sequence | spritesheet | autotile | psd)'],
    ['ulo_export_file', { kind: 'autotile', spacing: 5 }, 'spacing must be one of 0, 1, 2'],
    // Bounds, lengths and inner objects are held to the schema as well.
    ['ulo_screenshot', { scale: 0 }, 'invalid argument `scale` of ulo_screenshot: expected an integer from 1 to 32, got 0'],
    ['ulo_screenshot', { scale: -5 }, 'invalid argument `scale` of ulo_screenshot: expected an integer from 1 to 32, got -5'],
    ['ulo_screenshot', { scale: 1e9 }, 'invalid argument `scale` of ulo_screenshot: expected an integer from 1 to 32, got 1000000000'],
    ['ulo_set_reference', { png: null, opacity: 5 }, 'invalid argument `opacity` of ulo_set_reference: expected a number from 0.05 to 1, got 5'],
    ['ulo_set_reference', { png: null, scale: -2 }, 'invalid argument `scale` of ulo_set_reference: expected a number above 0 and at most 4096, got -2'],
    ['ulo_set_reference', { png: null, x: 1e308 }, 'invalid argument `x` of ulo_set_reference: expected a number from -65536 to 65536, got 1e+308'],
    ['ulo_set_reference', { png: null, name: 'n'.repeat(257) }, 'invalid argument `name` of ulo_set_reference: expected at most 256 characters, got 257'],
    ['ulo_apply_op', { op: {} }, 'invalid argument `op.op` of ulo_apply_op: it is required (a string)'],
    ['ulo_apply_op', { op: { op: 'renameLayer', layerId: 'a', name: 'n'.repeat(20_000_000) } }, 'invalid argument `op.name` of ulo_apply_op: expected at most 256 characters, got 20000000'],
    ['ulo_apply_ops', { ops: [{ op: 'addLayer' }, { op: 'drawText', text: 't'.repeat(40_000) }] }, 'invalid argument `ops[1].text` of ulo_apply_ops: expected at most 32768 characters, got 40000'],
    ['ulo_export_spritesheet', { wrap: { kind: 'columns', columns: 0 } }, 'invalid argument `wrap.columns` of ulo_export_spritesheet: expected an integer of at least 1, got 0'],
    ['ulo_export_spritesheet', { wrap: { kind: 'auto', colums: 3 } }, 'invalid argument `wrap.colums` of ulo_export_spritesheet: unknown key (accepted: kind, columns, maxWidth)'],
    ['ulo_export_file', { sheet: { wrap: {} } }, 'invalid argument `sheet.wrap.kind` of ulo_export_file: it is required (one of "auto", "columns", "maxWidth")'],
    ['ulo_export_file', { sheet: { spaceing: 1 } }, 'invalid argument `sheet.spaceing` of ulo_export_file: unknown key (accepted: layout, wrap, spacing, mergeDuplicates, listType)'],
    ['ulo_export_file', { kind: 'psd', parts: { Hero: 'melt' } }, 'invalid argument `parts.Hero` of ulo_export_file: expected one of "explode", "bake", got "melt"'],
    ['ulo_export_file', { frameIds: ['a', 2] }, 'invalid argument `frameIds[1]` of ulo_export_file: expected a string, got 2'],
    ['ulo_open_document', {}, 'invalid argument `path` of ulo_open_document: it is required (a string)'],
    ['ulo_describe', { documentId: 12 }, 'invalid argument `documentId` of ulo_describe: expected a string, got 12'],
  ])('%s %j is refused', (tool, args, message) => {
    expect(problemOf(tool, args)).toBe(message);
  });

  it.each([
    ['ulo_apply_ops', { ops: [] }],
    ['ulo_read_pixels', { format: 'hex', layerId: 'paint' }],
    ['ulo_screenshot', { scale: 32 }],
    ['ulo_screenshot', { scale: 1 }],
    ['ulo_get_reference', { maxPx: 2048 }],
    ['ulo_set_reference', { png: null }],
    ['ulo_set_reference', { png: null, opacity: 0.05, scale: 0.001, x: -65536, name: 'n'.repeat(256) }],
    ['ulo_apply_op', { op: { op: 'renameLayer', layerId: 'a', name: 'n'.repeat(256) } }],
    // A name that is no text is the op's own to refuse, in its own words.
    ['ulo_apply_op', { op: { op: 'setPaletteColorName', index: 1, name: 5 } }],
    ['ulo_export_file', { kind: 'spritesheet', sheet: { layout: 'rows', wrap: { kind: 'columns', columns: 4 } } }],
    ['ulo_export_file', { kind: 'psd', parts: { Hero: 'bake', Cape: 'explode' } }],
    ['ulo_set_reference', { png: 'iVBOR', x: 3.5, opacity: 1, above: true }],
    ['ulo_export_file', { recipe: 'walk' }],
    // Arguments the schema does not declare reach the tool as they are.
    ['ulo_undo', { whatever: [1, 2] }],
  ])('%s %j passes', (tool, args) => {
    expect(problemOf(tool, args)).toBeNull();
  });

  it("every tool's schema only uses what the check understands", () => {
    const understood = new Set([
      ...['type', 'enum', 'minimum', 'maximum', 'exclusiveMinimum', 'maxLength', 'items', 'description'],
      ...['properties', 'required', 'additionalProperties'],
    ]);
    const schemasWithin = (schema: Record<string, unknown>): Record<string, unknown>[] => {
      const inner = [
        ...Object.values((schema.properties ?? {}) as Record<string, Record<string, unknown>>),
        ...[schema.items, schema.additionalProperties].filter((part) => typeof part === 'object' && part !== null),
      ] as Record<string, unknown>[];
      return [schema, ...inner.flatMap(schemasWithin)];
    };
    for (const tool of toolDefinitions) {
      for (const schema of schemasWithin(tool.inputSchema)) {
        expect(Object.keys(schema).filter((key) => !understood.has(key)), tool.name).toEqual([]);
      }
    }
  });
});
