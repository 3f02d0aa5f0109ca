import type { Document } from '../core/document/document';
import type { ExportRecipe } from '../core/document/exportRecipe';
import { validateExportRecipe } from '../core/document/exportRecipeValidation';
import { plainValueText } from '../core/document/plainValueText';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import type { AutotileSource } from '../core/raster/autotileLayout';
import { appVersion } from '../io/appVersion';
import { besidePng } from '../io/besidePng';
import { buildAutotileSetFiles } from '../io/autotileSetFiles';
import { documentTitle } from '../io/documentPath';
import { exportOutputPieces } from '../io/encodeExportOutput';
import { gifPieces } from '../io/encodeGif';
import { nameGifFile, planSequenceFiles } from '../io/exportFileNames';
import { encodePng } from '../io/encodePng';
import { findExportRecipe } from '../io/findExportRecipe';
import { planExportRecipe } from '../io/planExportRecipe';
import { renderFrameImage } from '../io/renderFrameImage';
import { resolveExportTarget } from '../io/resolveExportTarget';
import { sanitizeFileName } from '../io/sanitizeFileName';
import { buildSpriteSheet } from '../io/spriteSheet';
import { exportScaleOf, frameIdsOf } from './agentExportArguments';

type Params = Readonly<Record<string, unknown>>;

/** What an export answers: the files written, and for some kinds what they hold. */
export interface AgentExportResult {
  written: string[];
  [detail: string]: unknown;
}

/** The document an export reads and the files it may write. */
export interface ExportSubject {
  /** The saved document's absolute path; the files land in its folder. */
  docPath: string;
  document: Document;
  /** Paths of every open document: an image never replaces one of them. */
  openPaths: readonly string[];
  /** Writes the file's pieces, in order, beside the document (`rel` checked already) and answers the absolute path written. */
  write(rel: string, pieces: readonly Uint8Array[]): Promise<string>;
}

const batchKeys = ['recipe', 'split', 'template', 'dir'] as const;

/** Writes files in order; the first failure stops the rest, and what was written stays. */
class ExportWriter {
  readonly written: string[] = [];

  constructor(private readonly subject: ExportSubject) {}

  /** The absolute path a relative target lands on, or the refusal of a target that could leave the folder. */
  target(rel: unknown): string {
    const target = resolveExportTarget(this.subject.docPath, rel);
    if (!target.ok) throw new Error(target.error);
    return target.path;
  }

  /**
   * Writes a file whole or as pieces. The pieces are all made before the first is written: the
   * document may change while they are on their way.
   */
  async write(rel: string, bytes: Uint8Array | readonly Uint8Array[]): Promise<void> {
    this.target(rel);
    this.written.push(await this.subject.write(rel, bytes instanceof Uint8Array ? [bytes] : bytes));
  }

  /** A picture may not land on a document: not on a .ulo name, nor on any open document's file. */
  refuseDocumentTarget(rel: string): void {
    const path = this.target(rel);
    if (rel.toLowerCase().endsWith('.ulo') || this.subject.openPaths.includes(path)) {
      throw new Error(`export target ${rel} would overwrite a document with image bytes — pick a .png or .gif name`);
    }
  }
}

function stemOf(docPath: string): string {
  return sanitizeFileName(documentTitle(docPath)) || 'untitled';
}

function givenText(value: unknown, name: string): string | undefined {
  if (value === undefined || value === null) return undefined;
  if (typeof value !== 'string') throw new Error(`${name} must be a string`);
  return value;
}

async function exportRecipe(subject: ExportSubject, document: Document, recipe: ExportRecipe): Promise<AgentExportResult> {
  const plan = planExportRecipe(document, recipe, { title: stemOf(subject.docPath), appVersion });
  const warnings = plan.warnings.join('; ');
  if (plan.collision !== null) throw new Error(`refused: ${warnings}`);
  if (plan.entries.length === 0) throw new Error(warnings ? `nothing to export (${warnings})` : 'nothing to export');
  const writer = new ExportWriter(subject);
  for (const entry of plan.entries) await writer.write(entry.path, [...exportOutputPieces(entry.render())]);
  const result: AgentExportResult = { written: writer.written, units: plan.units };
  if (plan.warnings.length > 0) result.warnings = plan.warnings;
  return result;
}

/** The recipe a batch-form call runs: a saved one by name, or one made of the call's own arguments. */
function batchRecipe(document: Document, args: Params): ExportRecipe {
  if (args.recipe !== undefined) {
    if (typeof args.recipe !== 'string') throw new Error('recipe must be the name of a saved recipe (see ulo_describe.exports)');
    const saved = findExportRecipe(document, args.recipe);
    if (saved) return saved;
    const names = (document.exports ?? []).map((recipe) => recipe.name).join(', ') || 'none';
    throw new Error(`unknown recipe: ${args.recipe} (saved recipes: ${names} — see ulo_describe.exports)`);
  }
  if (args.to !== undefined) {
    throw new Error("split/template/psd exports take 'dir' (a folder) + 'template' (a file-name pattern), not 'to'");
  }
  if (args.frameIds !== undefined) {
    throw new Error(
      "split/template/psd exports pick frames by tagName (or split:'tags'), not frameIds — psd always writes every frame; drop frameIds",
    );
  }
  if (args.kind === 'autotile') throw new Error('autotile has no split/template form — call it without those parameters');
  const { kind, split, scale, template, dir, sheet, writeJson, psdFrames, parts } = args;
  const checked = validateExportRecipe({ name: 'adhoc', kind, tag: args.tagName, split, scale, template, dir, sheet, writeJson, psdFrames, parts });
  if (!checked.ok) throw new Error(checked.error);
  return checked.recipe;
}

function frameOf(document: Document, frameId: unknown): string {
  if (frameId === undefined || frameId === null) return document.frames[0].id;
  const frame = document.frames.find((candidate) => candidate.id === frameId);
  if (!frame) throw new Error(`unknown frame: ${plainValueText(frameId)}`);
  return frame.id;
}

async function exportSpriteSheetFiles(
  writer: ExportWriter,
  document: Document,
  args: Params,
  frameIds: string[] | undefined,
  scale: number,
  stem: string,
): Promise<AgentExportResult> {
  const rel = givenText(args.to, 'to') ?? `${stem}.png`;
  if (!/\.png$/i.test(rel)) throw new Error("spritesheet 'to' must end in .png (the JSON lands beside it)");
  writer.target(rel);
  const checked = validateExportRecipe({ name: 'sheet', kind: 'spritesheet', sheet: args.sheet });
  if (!checked.ok) throw new Error(checked.error);
  const sheet = buildSpriteSheet(document, {
    ...checked.recipe.sheet,
    frameIds,
    scale,
    imageFileName: rel.slice(rel.lastIndexOf('/') + 1),
    appVersion,
  });
  if (sheet.cells === 0) throw new Error('no frames to export (check frameIds against ulo_describe)');
  await writer.write(rel, encodePng(sheet.rgba, sheet.width, sheet.height));
  if (args.writeJson !== false) {
    await writer.write(besidePng(rel, '.json'), new TextEncoder().encode(JSON.stringify(sheet.json, null, 2)));
  }
  return { written: writer.written, width: sheet.width, height: sheet.height, frames: sheet.frames };
}

/** The base block's place: the whole document, or the slice named by id or else by name. */
function autotileSource(document: Document, source: unknown): AutotileSource {
  const given = givenText(source, 'source');
  if (given === undefined || given === 'document') return { kind: 'document' };
  const { slices } = document;
  const slice = slices.find((candidate) => candidate.id === given) ?? slices.find((candidate) => candidate.name === given);
  return { kind: 'slice', sliceId: slice?.id ?? given };
}

const autotileSpacings = [0, 1, 2];

async function exportAutotileFiles(
  writer: ExportWriter,
  document: Document,
  args: Params,
  scale: number,
  stem: string,
): Promise<AgentExportResult> {
  const rel = givenText(args.to, 'to') ?? `${stem}-autotile.png`;
  if (!/\.png$/i.test(rel)) throw new Error("autotile 'to' must end in .png (the JSON lands beside it)");
  writer.target(rel);
  if (args.spacing !== undefined && !autotileSpacings.includes(args.spacing as number)) {
    throw new Error(`spacing must be one of ${autotileSpacings.join(', ')}`);
  }
  const built = buildAutotileSetFiles(document, {
    source: autotileSource(document, args.source),
    frameId: givenText(args.frameId, 'frameId'),
    spacing: args.spacing as number | undefined,
    scale,
    imagePath: rel,
    terrainName: givenText(args.terrainName, 'terrainName') ?? stem,
    appVersion,
    writeJson: args.writeJson !== false,
    godot: args.godot === true,
    tiled: args.tiled === true,
  });
  if (!built.ok) throw new Error(built.error);
  for (const file of built.files) await writer.write(file.path, file.bytes);
  const { sheet } = built;
  return { written: writer.written, width: sheet.width, height: sheet.height, tile: sheet.tile, tiles: sheet.json.meta.autotile.tiles.length };
}

async function exportSingle(subject: ExportSubject, document: Document, args: Params): Promise<AgentExportResult> {
  const { kind } = args;
  if (kind !== 'png' && kind !== 'gif' && kind !== 'sequence' && kind !== 'spritesheet' && kind !== 'autotile') {
    throw new Error(`unknown kind: ${plainValueText(kind)} (expected png | gif | sequence | spritesheet | autotile | psd)`);
  }
  const scale = exportScaleOf(args.scale);
  const frameIds = frameIdsOf(args.frameIds);
  for (const id of frameIds ?? []) frameOf(document, id);
  const tagName = givenText(args.tagName, 'tagName');
  const stem = stemOf(subject.docPath);
  const writer = new ExportWriter(subject);

  switch (kind) {
    case 'png': {
      const rel = givenText(args.to, 'to') ?? `${stem}.png`;
      writer.refuseDocumentTarget(rel);
      const image = renderFrameImage(document, frameOf(document, args.frameId), scale);
      await writer.write(rel, encodePng(image.rgba, image.width, image.height));
      return { written: writer.written };
    }
    case 'gif': {
      const rel = givenText(args.to, 'to') ?? nameGifFile(stem, tagName);
      writer.refuseDocumentTarget(rel);
      await writer.write(rel, [...gifPieces(document, { frameIds, scale })]);
      return { written: writer.written, frames: frameIds?.length ?? document.frames.length };
    }
    case 'sequence': {
      const folder = givenText(args.to, 'to');
      for (const file of planSequenceFiles(document, { frameIds, baseName: stem, tagName })) {
        const image = renderFrameImage(document, file.frameId, scale);
        await writer.write(folder ? `${folder}/${file.filename}` : file.filename, encodePng(image.rgba, image.width, image.height));
      }
      return { written: writer.written };
    }
    case 'spritesheet':
      return exportSpriteSheetFiles(writer, document, args, frameIds, scale, stem);
    case 'autotile':
      return exportAutotileFiles(writer, document, args, scale, stem);
  }
}

/**
 * Writes the export an agent asks for next to the document: a saved recipe or a split/template
 * form through the recipe planner, or one png, gif, sequence, sprite sheet or autotile set. Every target is a
 * plain relative path inside the document's folder; the document is read with its active palette
 * variant applied, as every export reads it.
 */
export async function exportForAgent(subject: ExportSubject, args: Params): Promise<AgentExportResult> {
  const document = applyPaletteVariant(subject.document);
  if (args.kind === 'psd' || batchKeys.some((key) => args[key] !== undefined)) {
    return exportRecipe(subject, document, batchRecipe(document, args));
  }
  return exportSingle(subject, document, args);
}
