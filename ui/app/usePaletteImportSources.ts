import { useMemo } from 'react';
import type { EditorApi } from '../editor/editorApi';
import type { FileIOApi } from '../editor/fileIO';
import { fetchPaletteText, importPaletteFromSite } from '../editor/paletteSiteImport';
import type { PaletteImportSources } from '../panels/paletteImportSources';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { shell } from '../shell';

/**
 * The palette panel's imports over the window's file dialogs and the palette site: a palette file or
 * a site's palette is added to the active document's palette, a picture is handed back decoded.
 */
export function usePaletteImportSources(editor: EditorApi, fileIO: FileIOApi, text: UiTextTable): PaletteImportSources {
  return useMemo(
    () => ({
      async importFile() {
        const picked = await fileIO.openPaletteFile();
        if (picked.status === 'cancelled') return null;
        if (picked.status === 'failed') return { error: picked.message };
        return editor.importPaletteFile(picked.value.filename, picked.value.text);
      },
      importFromSite: (input, calledOff) =>
        importPaletteFromSite(
          input,
          fetchPaletteText(shell()),
          (colors, names) => editor.importPalette(colors, names),
          {
            badAddress: text['palette.lospecBadUrl'],
            notFound: text['palette.lospecNotFound'],
            fetchFailed: text['palette.lospecFetchFailed'],
          },
          calledOff,
        ),
      async pickImage() {
        const picked = await fileIO.pickImageRgba();
        if (picked.status === 'cancelled') return null;
        if (picked.status === 'failed') return { error: picked.message };
        return picked.value;
      },
    }),
    [editor, fileIO, text],
  );
}
