import { readDocumentRecordPieces } from '../core/document/readDocumentPieces';
import { invoke } from '../shell';
import { hostPieceBytes, readFilePieces } from '../shell/filePieces';

/**
 * The record of a `.ulo` file read by its path through the host, as agents and batch runs open
 * documents (the host checks the path and grants the file). A small file comes whole as text; a
 * larger one is granted only, then read a piece at a time, so that a file of any size opens.
 * Throws the host's refusal, or a SyntaxError for text that is not JSON.
 */
export async function readDocumentRecordByPath(path: string): Promise<unknown> {
  const answer = await invoke('agent_read_ulo', { path, pieceBytes: hostPieceBytes });
  if (typeof answer === 'string') return JSON.parse(answer) as unknown;
  // The host's text is read as it stands, so a byte-order mark is refused, as in the text above.
  // The reader keeps nothing of a piece once it asks for the next, so two arrays serve the whole file.
  return readDocumentRecordPieces(readFilePieces(invoke, path, { reusePieces: true }), { keepByteOrderMark: true });
}
