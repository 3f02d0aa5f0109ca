import { describe, expect, it } from 'vitest';
import { opCatalog } from './opCatalog';
import { toolDefinitions } from './toolDefinitions';

const byName = new Map(toolDefinitions.map((tool) => [tool.name, tool]));

describe('the tool list', () => {
  it('holds the 14 tools in order, each with its hints and required arguments', () => {
    // name, readOnly, destructive (absent: "-"), idempotent, required
    const table: [string, boolean, boolean | '-', boolean, string[]][] = [
      ['ulo_describe', true, '-', true, []],
      ['ulo_read_style', true, '-', true, []],
      ['ulo_apply_op', false, true, false, ['op']],
      ['ulo_apply_ops', false, true, false, ['ops']],
      ['ulo_read_pixels', true, '-', true, []],
      ['ulo_screenshot', true, '-', true, []],
      ['ulo_export_spritesheet', true, '-', true, []],
      ['ulo_set_reference', false, false, true, ['png']],
      ['ulo_get_reference', true, '-', true, []],
      ['ulo_undo', false, false, false, []],
      ['ulo_redo', false, false, false, []],
      ['ulo_open_document', false, false, true, ['path']],
      ['ulo_save_document', false, true, true, []],
      ['ulo_export_file', false, true, true, []],
    ];
    expect(toolDefinitions.map((tool) => tool.name)).toEqual(table.map(([name]) => name));
    for (const [name, readOnly, destructive, idempotent, required] of table) {
      const tool = byName.get(name)!;
      expect(Object.keys(tool), name).toEqual(['name', 'annotations', 'description', 'inputSchema']);
      const hints = destructive === '-'
        ? { readOnlyHint: readOnly, idempotentHint: idempotent, openWorldHint: false }
        : { readOnlyHint: readOnly, destructiveHint: destructive, idempotentHint: idempotent, openWorldHint: false };
      expect(JSON.stringify(tool.annotations), name).toBe(JSON.stringify(hints));
      expect(tool.inputSchema.type).toBe('object');
      expect(tool.inputSchema.required ?? [], name).toEqual(required);
      expect('additionalProperties' in tool.inputSchema, name).toBe(false);
      const targets = name !== 'ulo_set_reference' && name !== 'ulo_open_document';
      expect('documentId' in tool.inputSchema.properties, name).toBe(targets);
    }
  });

  it('carries the exact texts agents rely on', () => {
    expect(byName.get('ulo_screenshot')!.description).toBe(
      'Render the composite of one frame as a PNG (your "eyes"). Nearest-neighbor upscaled (scale, default 8) so pixels are visible. Use ulo_read_pixels when you need exact values.',
    );
    expect(byName.get('ulo_undo')!.description).toBe("Undo the last change in Ulo Editor (yours or the user's).");
    expect(byName.get('ulo_redo')!.description).toBe('Redo the last undone change in Ulo Editor.');
    expect(byName.get('ulo_apply_op')!.description).toBe(
      `Apply one operation to the document open in Ulo Editor (undoable, applied live to the user's editor).\n\n${opCatalog}`,
    );
    const property = (tool: string, name: string) =>
      (byName.get(tool)!.inputSchema.properties[name] as { description?: string }).description;
    expect(property('ulo_describe', 'documentId')).toBe(
      'Target document: a tab id from ulo_describe.tabs. Omit for the active tab (the one the user is looking at)',
    );
    const descriptions: [string, string, string][] = [
      ['ulo_read_style', 'path', 'One entry of ulo_describe.style.paths (exact match) to read just that file. Omit for all files, nearest-first'],
      ['ulo_apply_op', 'op', 'One Op object, see the catalog in the tool description'],
      ['ulo_apply_ops', 'ops', 'Ops applied in order'],
      ['ulo_set_reference', 'png', 'Base64 PNG (no data: prefix), or null to remove the current reference'],
      ['ulo_set_reference', 'opacity', '0.05–1 (default 0.5)'],
      ['ulo_get_reference', 'maxPx', 'Long-side cap of the returned image (default 1024)'],
      ['ulo_open_document', 'path', 'Absolute path to a .ulo file'],
      ['ulo_export_file', 'frameIds', 'gif/sequence/spritesheet: subset in order (e.g. a tag’s frameIds)'],
      ['ulo_export_file', 'split', "png/gif/sequence/spritesheet: 'tags' = one output per frame tag, 'layers' = one per visible image layer rendered alone"],
    ];
    for (const [tool, name, text] of descriptions) expect(property(tool, name), `${tool}.${name}`).toBe(text);
  });

  it('offers the enumerations the tools accept', () => {
    const schema = (tool: string, name: string) => byName.get(tool)!.inputSchema.properties[name];
    expect(schema('ulo_screenshot', 'scale')).toEqual({ type: 'integer', minimum: 1, maximum: 32 });
    expect(schema('ulo_export_file', 'kind')).toEqual({
      type: 'string',
      enum: ['png', 'gif', 'sequence', 'spritesheet', 'autotile', 'psd'],
    });
    expect(schema('ulo_export_spritesheet', 'scale')).toEqual({ type: 'integer', enum: [1, 2, 4, 8] });
    expect(schema('ulo_set_reference', 'png')).toMatchObject({ type: ['string', 'null'] });
    expect(Object.keys(byName.get('ulo_export_file')!.inputSchema.properties)).toHaveLength(20);
  });
});
