import type { PsdFrameMode } from '../core/document/exportRecipe';
import { useUiText } from '../editor/uiLanguage';
import { AlertDialog } from '../panels/AlertDialog';

/** Asks how a PSD export writes a document's several frames. */
export function PsdFramesConfirmation({
  frameCount,
  frameNumber,
  onChoose,
  onCancel,
}: {
  frameCount: number;
  /** The active frame's 1-based number. */
  frameNumber: number;
  onChoose: (frames: PsdFrameMode) => void;
  onCancel: () => void;
}) {
  const text = useUiText();
  return (
    <AlertDialog
      title={text['dialog.psdExport.title']}
      layout="stack"
      onDismiss={onCancel}
      actions={[
        { label: text['dialog.psdExport.animation'], kind: 'primary', onClick: () => onChoose('animation') },
        { label: text['dialog.psdExport.current'](frameNumber), onClick: () => onChoose('current') },
        { label: text['dialog.psdExport.allFrames'], onClick: () => onChoose('groups') },
        { label: text['dialog.common.cancel'], autoFocus: true, onClick: onCancel },
      ]}
    >
      {text['dialog.psdExport.body'](frameCount)}
    </AlertDialog>
  );
}
