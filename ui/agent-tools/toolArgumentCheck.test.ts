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
    ['ulo_set_reference', { png: null, x: '3' }, 'invalid argument `x` of ulo_set_reference: expected a number, got "3"'],
    ['ulo_set_reference', { png: 7 }, 'invalid argument `png` of ulo_set_reference: expected a string or null, got 7'],
    ['ulo_set_reference', { png: null, above: 'yes' }, 'invalid argument `above` of ulo_set_reference: expected true or false, got "yes"'],
    ['ulo_get_reference', { maxPx: '512' }, 'invalid argument `maxPx` of ulo_get_reference: expected an integer from 64 to 2048, got "512"'],
    ['ulo_export_file', { scale: 3 }, 'invalid argument `scale` of ulo_export_file: expected one of 1, 2, 4, 8, got 3'],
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
    // Bounds are the tools' own: a scale is held within range, a cap out of range refused in the tool's words.
    ['ulo_screenshot', { scale: 0 }],
    ['ulo_get_reference', { maxPx: 32 }],
    ['ulo_set_reference', { png: null }],
    ['ulo_set_reference', { png: 'iVBOR', x: 3.5, opacity: 1, above: true }],
    ['ulo_export_file', { recipe: 'walk' }],
    // Arguments the schema does not declare reach the tool as they are.
    ['ulo_undo', { whatever: [1, 2] }],
  ])('%s %j passes', (tool, args) => {
    expect(problemOf(tool, args)).toBeNull();
  });

  it("every tool's schema only uses what the check understands", () => {
    const understood = new Set(['type', 'enum', 'minimum', 'maximum', 'items', 'description']);
    for (const tool of toolDefinitions) {
      for (const schema of Object.values(tool.inputSchema.properties)) {
        expect(Object.keys(schema).filter((key) => !understood.has(key)), tool.name).toEqual([]);
      }
    }
  });
});
