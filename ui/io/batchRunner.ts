import type { Document } from '../core/document/document';
import { fromDocumentFile } from '../core/document/fromDocumentFile';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { invoke, shell } from '../shell';
import { writeFilePieces } from '../shell/filePieces';
import { messageText } from '../shell/messageText';
import { appVersion } from './appVersion';
import { readBatchArgs, type BatchArgs } from './batchArgs';
import { batchListing } from './batchListing';
import { chooseBatchRecipes } from './batchRecipes';
import { documentFolder, documentTitle } from './documentPath';
import { exportOutputPieces } from './encodeExportOutput';
import { planExportRecipe } from './planExportRecipe';
import { readDocumentRecordByPath } from './readDocumentRecordByPath';

async function readDocument(path: string): Promise<Document> {
  const document = fromDocumentFile(await readDocumentRecordByPath(path));
  if (!document) throw new Error(`${path}: not a readable .ulo file`);
  return document;
}

/** Writes one output file below `root`, a piece at a time when it is large; the path written. */
async function writeOutput(root: string, rel: string, pieces: Iterable<Uint8Array>): Promise<string> {
  const whole = (bytes: Uint8Array) => invoke('batch_write_file', { root, rel, bytes });
  return String(await writeFilePieces(invoke, { whole, begin: { cmd: 'batch_write_file_begin', args: { root, rel } }, runBytes: 1 << 20 }, pieces));
}

/** Runs every chosen recipe over one document, writing its files; the written paths go to `lines`. */
async function exportDocument(args: BatchArgs, path: string, document: Document, lines: string[]): Promise<void> {
  const recipes = chooseBatchRecipes(args, path, document);
  const root = args.out ?? documentFolder(path);
  const title = documentTitle(path);
  const exported = applyPaletteVariant(document);
  for (const recipe of recipes) {
    const plan = planExportRecipe(exported, recipe, { title, appVersion });
    if (plan.collision !== null) {
      throw new Error(`${path} [${recipe.name}]: two outputs would land on ${plan.collision}`);
    }
    if (plan.entries.length === 0) {
      const reasons = plan.warnings.length > 0 ? ` (${plan.warnings.join('; ')})` : '';
      throw new Error(`${path} [${recipe.name}]: nothing to export${reasons}`);
    }
    // Nothing changes the document in a batch run, so long files are encoded as they are written.
    for (const entry of plan.entries) lines.push(await writeOutput(root, entry.path, exportOutputPieces(entry.render())));
  }
}

/** The whole run; the first failure stops it, and the files written before it stay. */
async function runBatchArgs(args: BatchArgs, lines: string[]): Promise<void> {
  for (const path of args.files) {
    const document = await readDocument(path);
    if (args.list) lines.push(JSON.stringify(batchListing(path, document), null, 2));
    else await exportDocument(args, path, document, lines);
  }
}

/**
 * Batch mode's side in the page: when the executable was started with "-b", runs the exports
 * the command line asks for and ends the process through the host with the paths written or the
 * first error. False, with nothing done, outside batch mode.
 */
export async function runBatch(): Promise<boolean> {
  if (shell().kind === 'browser') return false;
  let answer: unknown;
  try {
    answer = await invoke('batch_args');
  } catch {
    return false;
  }
  if (answer === null || answer === undefined) return false;
  const lines: string[] = [];
  let code = 0;
  let err = '';
  try {
    await runBatchArgs(readBatchArgs(answer), lines);
  } catch (failure) {
    code = 1;
    err = messageText(failure);
  }
  try {
    await invoke('batch_finish', { code, out: lines.join('\n'), err });
  } catch (failure) {
    console.error('ending the batch run failed:', messageText(failure));
  }
  return true;
}
