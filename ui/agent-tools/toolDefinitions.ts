import { maxCanvasSide } from '../core/document/canvasSideLimit';
import { maxDrawTextLength, maxOpTextLength } from '../core/ops/opTextLimits';
import { opCatalog } from './opCatalog';

/** Hints for the agent's client: whether a tool only reads, may destroy work, or may be repeated safely. */
export interface ToolAnnotations {
  readOnlyHint: boolean;
  /** Only on tools that change something. */
  destructiveHint?: boolean;
  idempotentHint: boolean;
  openWorldHint: false;
}

export type PropertySchema = Readonly<Record<string, unknown>>;

export interface ToolDefinition {
  name: string;
  annotations: ToolAnnotations;
  description: string;
  inputSchema: { type: 'object'; properties: Readonly<Record<string, PropertySchema>>; required?: readonly string[] };
}

/** The longest id, name, file name or other short text an argument may hold, like a file name. */
export const maxNameLength = 256;
/** The longest path or file-name pattern an argument may hold. */
export const maxPathLength = 4096;

function text(description?: string, maxLength = maxNameLength): PropertySchema {
  return description === undefined ? { type: 'string', maxLength } : { type: 'string', maxLength, description };
}

function pathText(description: string): PropertySchema {
  return text(description, maxPathLength);
}

const documentId = text(
  'Target document: a tab id from ulo_describe.tabs. Omit for the active tab (the one the user is looking at)',
);
/** A reference may lie partly off the canvas, but within this many canvas pixels of it. */
const referenceOffset = { type: 'number', minimum: -16 * maxCanvasSide, maximum: 16 * maxCanvasSide };
const exportScale = { type: 'integer', enum: [1, 2, 4, 8] };
const sheetSpacing = { type: 'integer', enum: [0, 1, 2] };
const frameIdList = { type: 'array', items: text() };
const sheetWrap = {
  type: 'object',
  properties: {
    kind: { type: 'string', enum: ['auto', 'columns', 'maxWidth'] },
    columns: { type: 'integer', minimum: 1 },
    maxWidth: { type: 'integer', minimum: 1 },
  },
  required: ['kind'],
  additionalProperties: false,
};
const sheetLayout = { type: 'string', enum: ['rows', 'hstrip', 'vstrip'] };
const sheetListType = { type: 'string', enum: ['hash', 'array'] };

/**
 * What the tool schemas say of every op: its name, and the lengths of the texts it carries, so an
 * agent learns the limits before it sends anything. A name or text that is no string is left to
 * the op's own refusal; the engine holds every op to the same lengths as well.
 */
const opShape: PropertySchema = {
  type: 'object',
  properties: {
    op: { type: 'string', maxLength: maxOpTextLength, description: 'The operation name, e.g. drawPixels' },
    name: { maxLength: maxOpTextLength, description: 'Names of layers, tags, slices, parts and the like' },
    text: { maxLength: maxDrawTextLength, description: 'The text drawText stamps' },
  },
  required: ['op'],
};

function reads(): ToolAnnotations {
  return { readOnlyHint: true, idempotentHint: true, openWorldHint: false };
}

function changes(destructive: boolean, idempotent: boolean): ToolAnnotations {
  return { readOnlyHint: false, destructiveHint: destructive, idempotentHint: idempotent, openWorldHint: false };
}

const describeText = [
  'Get the structure of the document open in Ulo Editor: call this first to aim. It returns the canvas size;',
  "the full palette as index-aligned hex with [0]='transparent' (these are the colors you may draw with under the default palette policy 'reject') and index-aligned paletteNames (aim single colors by name);",
  'layers (bottom→top, with kind, parentId, visibility, lock and placement), frames and deformers with their ids and names;',
  "each frame's layerOrder: the layer stack bottom→top that this frame declares, holding for the following frames until the next frame that declares one (null = inherit; set it with setFrameLayerOrder);",
  'links: groups of frames whose cels on one layer share one image (drawing on one shows on all);',
  'tweens: tween spans, derived and pixel-locked inbetweens (re-pose with setTweenSpan, unlock with bakeTweenSpan);',
  "tags: named frame ranges, the TIME axis of aiming (e.g. setFrameDuration over a tag's frameIds);",
  'ramps: named ordered runs of palette indices, the COLOR axis of aiming (shadePixels, gradients);',
  "selections: saved selections (aim masked ops with mask {saved: name}); slices: named rectangles, the SPACE axis of aiming (export false marks a data region such as a hitbox);",
  "brushes: the user's saved custom brushes (stamp them with drawStroke and brush {kind:'pattern', brushId});",
  'meta {perspective?, baseSize?, role?}: the document type — read it before drawing and keep to it;',
  'terrains: autotile check grids painted in CELL coordinates; clips: parts (reusable mini-animations) with their layers and frames, placement layers, clipDepth and a clipDepthWarning past 8 levels of nesting;',
  'tile: the tile-mode topology when set; exports: saved export recipes;',
  'activeLayerId and activeFrameId: where the user is looking; selection: the user\'s live selection {count, bounds, points} or null (target it with mask {selection: true});',
  'activeColor {fg, bg}: the foreground and background colors the user has picked; reference: the reference underlay laid under the canvas, or null.',
  "style {paths, rules, canon, templates, note?}: the project's art-style contract from ZURAREZO.md files in the document's folder and its ancestors, cascading with the nearest file winning per key. The rules MUST be followed; canon files are examples to imitate; templates are files to copy when starting something new (never overwrite them). describe carries only the merged frontmatter: the full natural-language rules live in the files — read them nearest-first (ulo_read_style) before drawing new art.",
  'Every tool takes documentId (a tabs[].id; tabs carry {id, title, active, path, dirty}) to target a background document; omitted = the active tab.',
  'Open more files with ulo_open_document, save with ulo_save_document, and write real files next to the .ulo with ulo_export_file.',
].join(' ');

const readStyleText = [
  'Read the full text of the ZURAREZO.md style files that apply to the document — the natural-language guide that ulo_describe leaves out (describe carries only the merged frontmatter and the file list, never the body).',
  'By default every file of ulo_describe.style.paths, nearest-first, each under a header line "=== <absolute path> ===" (the nearest file wins on conflicts).',
  'Pass path (an exact entry of style.paths) to read one file. Any other path is refused: this is the style contract\'s delivery slot, not a general file reader.',
  'A document without style files gets a plain no-style notice, not an error.',
  'Read it before drawing new art whenever ulo_describe carries a style field.',
].join(' ');

const applyOpText = `Apply one operation to the document open in Ulo Editor (undoable, applied live to the user's editor).

${opCatalog}`;

const applyOpsText = [
  'Apply several ops as ONE transaction: one undo step for the user, and if any op fails the whole batch is rolled back and nothing changes.',
  'Same op shapes as ulo_apply_op (see its catalog). Prefer it whenever a change needs several ops (add a layer, then draw on it; a frame, then its pixels).',
  'Each results[i] carries what a lone ulo_apply_op would return — changed plus any generated id (frameId, layerId, tagId, sliceId, rampId, tweenId, deformerId) — so follow-up ops can aim at what was just created in a later call.',
].join(' ');

const readPixelsText = [
  'Read exact, lossless pixel data of one frame (unlike a screenshot).',
  'Without layerId: the composite of the visible layers (a placement layer reads as the picture it shows); with layerId: that layer\'s cel as stored.',
  'clipId reads inside a part. frameId defaults to the first frame.',
  "format 'index' (default) returns rows of palette indices plus the palette as hex (index 0 is transparent, semi-transparent colors as 8-digit '#rrggbbaa'); 'hex' returns rows of color strings.",
  'Values are identities, never blended.',
].join(' ');

const screenshotText =
  'Render the composite of one frame as a PNG (your "eyes"). Nearest-neighbor upscaled (scale, default 8) so pixels are visible. Use ulo_read_pixels when you need exact values.';

const spriteSheetText = [
  'Build a sprite sheet — a PNG plus a JSON description in the TexturePacker/Aseprite dialect — and return it in base64 for you to write yourself.',
  "Prefer ulo_export_file with kind 'spritesheet' when the files should land next to the document.",
  'The result is one JSON text block {png, json, width, height, columns, rows, cells, frames, skippedSlices}: write png decoded and json pretty-printed next to it (meta.image already names the PNG).',
  'The layout is a uniform grid in frame order; frames keys are 0-based numbers of the exported set; meta.frameTags are renumbered to it; meta.slices includes hitboxes.',
  "Options: frameIds (default all frames, in this order), layout 'rows' | 'hstrip' | 'vstrip', wrap {kind:'auto'|'columns'|'maxWidth', columns?, maxWidth?} for rows only, spacing 0|1|2 (transparent gap), scale 1|2|4|8 (pixel replication that never mints a color), mergeDuplicates (frames showing the same cels share one cell), listType 'hash'|'array', imageFileName (default 'spritesheet.png').",
  'Big sheets are rejected rather than blowing up the response.',
].join(' ');

const setReferenceText = [
  "Place a reference image (an underlay) on the user's canvas for the user to draw over: you supply a rough, the human decides the pixels.",
  'It is view-only: never in layers, palette, exports or ulo_read_pixels — but it is saved into the .ulo file. The user can move, hide or remove it, so re-read ulo_describe.reference.',
  'Placement is in canvas pixels, with scale = canvas px per image px; the defaults fit the image inside the canvas, centred, at opacity 0.5.',
  'The image is stored at most 2048 px on its long side. png null removes the current reference. A large rough on a tiny canvas lands at a small scale.',
].join(' ');

const getReferenceText = [
  'Read the current reference underlay: an image block (PNG, the stored source downscaled to fit maxPx, default 1024) plus a text block {name, imageWidth, imageHeight, width, height, placed {x, y, scale, opacity, above, desaturate, visible}}.',
  'A point (px, py) on the returned image lies on the canvas at (placed.x + px·(imageWidth/width)·placed.scale, placed.y + py·(imageHeight/height)·placed.scale).',
  'The underlay is view state of the ACTIVE document, so documentId may only name the active tab.',
].join(' ');

const openDocumentText = [
  'Open a .ulo file as a new, ordinary tab the user can see, and return its documentId; a file that is already open is focused instead (alreadyOpen true).',
  'Batch workflows: open each file, run ops with its documentId, then ulo_save_document.',
  'Only .ulo files: PSD and Aseprite files go through the editor\'s own import.',
].join(' ');

const saveDocumentText = [
  'Save a document back to its own .ulo file (overwrite). Returns {path}.',
  'Refused when the document carried unsaved changes of the user from before you first touched it (ask the user to save or discard them first),',
  'and refused for a never-saved document (the user picks where it lives).',
].join(' ');

const exportFileText = [
  "Write real export files next to the document's .ulo (the same folder; subfolders through '/'; anywhere else is refused — the boundary that lets exports run without confirmation dialogs). The document must have been saved once.",
  "Kinds: png (one frame: frameId, default the first); gif (frameIds for a subset; color cycles export at phase 0); sequence (one PNG per frame named {stem}_{tag}_{001}.png; to is a folder);",
  "spritesheet (a PNG and JSON pair; to ends in .png; sheet options in sheet; writeJson false skips the JSON);",
  "psd (the whole document layered, as '{stem}.psd' or by template and dir; psdFrames 'animation' (default) | 'groups' ('Frame N' folders) | 'current' (the first frame only); parts written exploded or baked per the remembered choice, overridden by parts);",
  "autotile (a 2:3 base block expanded into a blob-47 sheet of 8 columns × 6 rows in ascending neighbourhood-mask order, the 48th cell blank, copied in palette indices; source 'document' or a slice id or name; refused when the base is not 2:3, its tile size is odd, or the slice hangs off the canvas; godot true adds a Godot 4 TileSet .tres, tiled true a Tiled .tsx; terrainName defaults to the document stem).",
  'Common options: to, frameIds with tagName (names the subset in file names), scale 1|2|4|8.',
  "Batch form: split 'tags' (one output per frame tag) | 'layers' (one per visible image layer rendered alone), template with the tokens {title} {tag} {layer} {frame} {frame0}, and dir; it uses tagName, never to.",
  "Or recipe '<name>' to run a saved export recipe (ulo_describe.exports), which ignores everything else.",
  'Two outputs on one path refuse the whole call. Output pixels equal the editor\'s own exports. Returns {written: [absolute paths], units?, warnings?}.',
].join(' ');

/**
 * The 14 tools agents see, in the order they are listed. The descriptions are the only
 * documentation an agent gets: they teach the document model, how to aim (ids, tags as time,
 * slices as space, ramps as colour) and the safety rules (palette policy, save guard, export
 * boundary). Every schema is a plain object schema that lets extra properties through.
 */
export const toolDefinitions: readonly ToolDefinition[] = [
  {
    name: 'ulo_describe',
    annotations: reads(),
    description: describeText,
    inputSchema: { type: 'object', properties: { documentId } },
  },
  {
    name: 'ulo_read_style',
    annotations: reads(),
    description: readStyleText,
    inputSchema: {
      type: 'object',
      properties: {
        documentId,
        path: pathText(
          'One entry of ulo_describe.style.paths (exact match) to read just that file. Omit for all files, nearest-first',
        ),
      },
    },
  },
  {
    name: 'ulo_apply_op',
    annotations: changes(true, false),
    description: applyOpText,
    inputSchema: {
      type: 'object',
      properties: { documentId, op: { ...opShape, description: 'One Op object, see the catalog in the tool description' } },
      required: ['op'],
    },
  },
  {
    name: 'ulo_apply_ops',
    annotations: changes(true, false),
    description: applyOpsText,
    inputSchema: {
      type: 'object',
      properties: { documentId, ops: { type: 'array', items: opShape, description: 'Ops applied in order' } },
      required: ['ops'],
    },
  },
  {
    name: 'ulo_read_pixels',
    annotations: reads(),
    description: readPixelsText,
    inputSchema: {
      type: 'object',
      properties: {
        documentId,
        clipId: text(
          "Read inside this part (ulo_describe.clips[].id); layerId/frameId are then the part's. Omit for the stage",
        ),
        layerId: text(),
        frameId: text(),
        format: { type: 'string', enum: ['index', 'hex'] },
      },
    },
  },
  {
    name: 'ulo_screenshot',
    annotations: reads(),
    description: screenshotText,
    inputSchema: {
      type: 'object',
      properties: { documentId, frameId: text(), scale: { type: 'integer', minimum: 1, maximum: 32 } },
    },
  },
  {
    name: 'ulo_export_spritesheet',
    annotations: reads(),
    description: spriteSheetText,
    inputSchema: {
      type: 'object',
      properties: {
        documentId,
        frameIds: frameIdList,
        layout: sheetLayout,
        wrap: sheetWrap,
        spacing: sheetSpacing,
        scale: exportScale,
        mergeDuplicates: { type: 'boolean' },
        listType: sheetListType,
        imageFileName: text(),
      },
    },
  },
  {
    name: 'ulo_set_reference',
    annotations: changes(false, true),
    description: setReferenceText,
    inputSchema: {
      type: 'object',
      properties: {
        png: { type: ['string', 'null'], description: 'Base64 PNG (no data: prefix), or null to remove the current reference' },
        name: text("Label shown in the editor (default 'reference')"),
        x: { ...referenceOffset, description: 'Left edge in canvas px (default: centered)' },
        y: { ...referenceOffset, description: 'Top edge in canvas px (default: centered)' },
        scale: {
          type: 'number',
          exclusiveMinimum: 0,
          maximum: maxCanvasSide,
          description: 'Canvas px per image px (default: fit inside the canvas)',
        },
        opacity: { type: 'number', minimum: 0.05, maximum: 1, description: '0.05–1 (default 0.5)' },
        above: { type: 'boolean', description: 'Show above the artwork instead of under it (to check lines through it)' },
        desaturate: {
          type: 'boolean',
          description: 'Show desaturated — keeps the rough from being mistaken for placed colors',
        },
      },
      required: ['png'],
    },
  },
  {
    name: 'ulo_get_reference',
    annotations: reads(),
    description: getReferenceText,
    inputSchema: {
      type: 'object',
      properties: {
        documentId,
        maxPx: {
          type: 'integer',
          minimum: 64,
          maximum: 2048,
          description: 'Long-side cap of the returned image (default 1024)',
        },
      },
    },
  },
  {
    name: 'ulo_undo',
    annotations: changes(false, false),
    description: "Undo the last change in Ulo Editor (yours or the user's).",
    inputSchema: { type: 'object', properties: { documentId } },
  },
  {
    name: 'ulo_redo',
    annotations: changes(false, false),
    description: 'Redo the last undone change in Ulo Editor.',
    inputSchema: { type: 'object', properties: { documentId } },
  },
  {
    name: 'ulo_open_document',
    annotations: changes(false, true),
    description: openDocumentText,
    inputSchema: { type: 'object', properties: { path: pathText('Absolute path to a .ulo file') }, required: ['path'] },
  },
  {
    name: 'ulo_save_document',
    annotations: changes(true, true),
    description: saveDocumentText,
    inputSchema: { type: 'object', properties: { documentId } },
  },
  {
    name: 'ulo_export_file',
    annotations: changes(true, true),
    description: exportFileText,
    inputSchema: {
      type: 'object',
      properties: {
        documentId,
        kind: { type: 'string', enum: ['png', 'gif', 'sequence', 'spritesheet', 'autotile', 'psd'] },
        to: pathText("Relative to the .ulo's folder. File name for png/gif/spritesheet/autotile; folder for sequence"),
        frameId: text("png/autotile only: which frame (default the document's first)"),
        frameIds: { ...frameIdList, description: 'gif/sequence/spritesheet: subset in order (e.g. a tag’s frameIds)' },
        tagName: text('Names the subset in generated filenames'),
        scale: exportScale,
        sheet: {
          type: 'object',
          properties: { layout: sheetLayout, wrap: sheetWrap, spacing: sheetSpacing, mergeDuplicates: { type: 'boolean' }, listType: sheetListType },
          additionalProperties: false,
          description:
            'spritesheet only: layout/wrap/spacing/mergeDuplicates/listType (same shapes as ulo_export_spritesheet)',
        },
        source: text(
          "autotile only: 'document' (default) or the id (or name) of the slice holding the 2:3 base block",
        ),
        spacing: { ...sheetSpacing, description: 'autotile only: transparent gap between and around tiles' },
        writeJson: { type: 'boolean', description: 'spritesheet/autotile only: default true' },
        godot: {
          type: 'boolean',
          description:
            'autotile only: also write a Godot 4 TileSet .tres beside the PNG (terrain set + peering bits wired)',
        },
        tiled: {
          type: 'boolean',
          description: 'autotile only: also write a Tiled external tileset .tsx beside the PNG (mixed wangset wired)',
        },
        terrainName: text('autotile+godot only: terrain name in the .tres (default: document stem)'),
        psdFrames: {
          type: 'string',
          enum: ['animation', 'groups', 'current'],
          description: "psd only: how a multi-frame document is written (default 'animation')",
        },
        parts: {
          type: 'object',
          additionalProperties: { type: 'string', enum: ['explode', 'bake'] },
          description:
            "psd only: {partName: 'explode' | 'bake'} — overrides the remembered per-part choice (ulo_describe.clips[].exportMode); unlisted parts keep it (default explode)",
        },
        recipe: text(
          'Run a saved export recipe by name (ulo_describe.exports[].name); other parameters are ignored. kind may be omitted',
        ),
        split: {
          type: 'string',
          enum: ['none', 'tags', 'layers'],
          description:
            "png/gif/sequence/spritesheet: 'tags' = one output per frame tag, 'layers' = one per visible image layer rendered alone",
        },
        template: pathText(
          'png/gif/sequence/spritesheet: file-name pattern without extension, tokens {title} {tag} {layer} {frame} {frame0}; default {title}_{tag}_{layer}(_{frame})',
        ),
        dir: pathText(
          "png/gif/sequence/spritesheet with split/template: output subfolder relative to the .ulo's folder (default: the folder itself)",
        ),
      },
    },
  },
];

const toolsByName = new Map(toolDefinitions.map((tool) => [tool.name, tool]));

/** The tool of that name; undefined for a name the list lacks (names are looked up, never indexed). */
export function findToolDefinition(name: string): ToolDefinition | undefined {
  return toolsByName.get(name);
}
