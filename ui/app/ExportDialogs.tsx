import { useEffect, useState } from 'react';
import { AutotileDialog } from '../dialogs/AutotileDialog';
import { AutotileTemplateDialog } from '../dialogs/AutotileTemplateDialog';
import { ExportRecipeDialog } from '../dialogs/ExportRecipeDialog';
import { GifCyclesConfirmation } from '../dialogs/GifCyclesConfirmation';
import { PsdExportDialog } from '../dialogs/PsdExportDialog';
import { PsdFramesConfirmation } from '../dialogs/PsdFramesConfirmation';
import { SequenceExportDialog } from '../dialogs/SequenceExportDialog';
import { SpriteSheetDialog } from '../dialogs/SpriteSheetDialog';
import type { EditorApi } from '../editor/editorApi';
import { rootHistoryOf } from '../editor/clipEditor';
import { KeyedMemo } from '../editor/keyedMemo';
import type { Document } from '../core/document/document';
import type { ExportDialogState, ExportFlows } from './exportFlows';

/** The export dialog the flows asked for, answering back to them. */
export function ExportDialogs({
  state,
  flows,
  editor,
  filePath,
}: {
  state: ExportDialogState;
  flows: ExportFlows;
  editor: EditorApi;
  /** The active tab's file, or null when it was never saved. */
  filePath: string | null;
}) {
  // The document as exports read it, made again only when it changed: the dialogs' previews key on it.
  const [exportDoc] = useState(() => new KeyedMemo<Document>());
  const [partDoc] = useState(() => new KeyedMemo<Document | null>());
  const close = () => flows.closeDialog();
  const root = rootHistoryOf(editor.editor);
  const partClipId = state?.kind === 'partSpriteSheet' ? state.clipId : null;
  const part =
    partClipId === null ? null : partDoc.get([root, root.revision, partClipId], () => editor.partExport(partClipId)?.document ?? null);
  // A part removed while its dialog is open (an agent's edit, say) leaves nothing to show, nor a dialog holding the keys.
  const partGone = partClipId !== null && part === null;
  useEffect(() => {
    if (partGone) flows.closeDialog();
  }, [partGone, flows]);
  if (state === null) return null;
  const doc = exportDoc.get([editor.editor, editor.editor.revision], () => editor.exportDoc());
  switch (state.kind) {
    case 'spriteSheet':
      return <SpriteSheetDialog doc={doc} onExport={(choice) => void flows.exportSpriteSheet(choice)} onClose={close} />;
    case 'partSpriteSheet':
      if (part === null) return null;
      return <SpriteSheetDialog doc={part} onExport={(choice) => void flows.exportSpriteSheet(choice, state.clipId)} onClose={close} />;
    case 'sequence':
      return <SequenceExportDialog doc={doc} baseName={flows.baseName} onExport={(choice) => void flows.exportSequence(choice)} onClose={close} />;
    case 'recipe':
      return (
        <ExportRecipeDialog
          doc={doc}
          baseName={flows.baseName}
          filePath={filePath}
          onRun={(recipe, save) => void flows.runRecipe(recipe, save)}
          onDelete={(name) => flows.deleteRecipe(name)}
          onClose={close}
        />
      );
    case 'autotile':
      return <AutotileDialog doc={doc} frameId={editor.activeFrameId} onConfirm={(choice) => void flows.exportAutotile(choice)} onClose={close} />;
    case 'autotileTemplate':
      return <AutotileTemplateDialog onCreate={(tile) => flows.createAutotileTemplate(tile)} onClose={close} />;
    case 'psdFrames':
      return (
        <PsdFramesConfirmation
          frameCount={state.frameCount}
          frameNumber={state.frameNumber}
          onChoose={(frames) => void flows.writePsd(frames)}
          onCancel={close}
        />
      );
    case 'psdParts':
      return (
        <PsdExportDialog
          rows={state.rows}
          initial={state.initial}
          frameCount={state.frameCount}
          frameNumber={state.frameNumber}
          onExport={(choice) => void flows.exportPsdWithParts(choice)}
          onCancel={close}
        />
      );
    case 'gifCycles':
      return (
        <GifCyclesConfirmation
          frames={state.frames}
          totalMs={state.totalMs}
          capped={state.capped}
          onExport={(bake) => void flows.writeGif(bake)}
          onCancel={close}
        />
      );
  }
}
