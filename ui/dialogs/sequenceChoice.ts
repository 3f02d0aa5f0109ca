import type { Document } from '../core/document/document';
import type { ExportScale } from '../core/document/exportRecipe';
import { nameGifFile, planSequenceFiles } from '../io/exportFileNames';
import type { UiTextTable } from '../resources/uiTextCatalog';

/** What the sequence dialog exports. */
export interface SequenceChoice {
  format: 'png' | 'gif';
  frameIds: string[];
  tagName: string | undefined;
  scale: ExportScale;
}

/** The line that names what the choice writes: the first and last PNG, or the GIF; null with no frames. */
export function sequenceResultLine(
  document: Pick<Document, 'frames'>,
  choice: SequenceChoice,
  baseName: string,
  text: UiTextTable,
): string | null {
  if (choice.frameIds.length === 0) return null;
  if (choice.format === 'gif') return text['dialog.sequence.resultGif'](nameGifFile(baseName, choice.tagName), choice.frameIds.length);
  const files = planSequenceFiles(document, { frameIds: choice.frameIds, tagName: choice.tagName, baseName });
  return text['dialog.sequence.resultPng'](files.length, files[0].filename, files[files.length - 1].filename);
}
