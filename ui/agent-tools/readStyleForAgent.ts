import type { BridgeContext } from '../editor/bridgeContext';
import { styleAnchor } from './describeForAgent';
import { findStyleFiles, type StyleFile } from './styleFiles';
import { resolveTarget } from './resolveTarget';

type Params = Readonly<Record<string, unknown>>;

const noStyle =
  'No style defined: this document has no ZURAREZO.md in its folder or its ancestors (ulo_describe carries no style field for it).';

function fileBlock(file: StyleFile, header: string): string {
  return `=== ${header} ===\n${file.text}`;
}

/**
 * The full text of the style files of a document, nearest first, or just the one named by `path`.
 * Only the style files of the document can be read this way; it is no general file reader.
 */
export async function readStyleForAgent(context: BridgeContext, params: Params): Promise<string> {
  resolveTarget(context, params.documentId);
  const files = await findStyleFiles(styleAnchor(context, params.documentId));
  if (files.length === 0) return noStyle;
  const { path } = params;
  if (path !== undefined && path !== null) {
    const file = files.find((candidate) => candidate.path === path);
    if (!file) {
      const paths = files.map((candidate) => candidate.path).join(', ');
      throw new Error(
        `not a style file of this document: ${String(path)} — ulo_read_style reads only the files listed in ulo_describe.style.paths (nearest-first: ${paths})`,
      );
    }
    return fileBlock(file, file.path);
  }
  return files
    .map((file, index) => fileBlock(file, index === 0 ? `${file.path} (nearest — wins on conflicts)` : file.path))
    .join('\n\n');
}
