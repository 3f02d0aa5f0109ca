import { useUiText } from '../editor/uiLanguage';
import { maxBakedFrames } from '../io/bakeColorCycles';
import { AlertDialog } from '../panels/AlertDialog';

/** Past this many baked frames the user is told that the GIF grows large. */
const manyFrames = 256;

/** Asks whether a GIF bakes the palette's colour cycles into frames or keeps the current colours. */
export function GifCyclesConfirmation({
  frames,
  totalMs,
  capped,
  onExport,
  onCancel,
}: {
  frames: number;
  totalMs: number;
  /** The baked animation would pass the frame limit, so only the current colours can be written. */
  capped: boolean;
  onExport: (bake: boolean) => void;
  onCancel: () => void;
}) {
  const text = useUiText();
  return (
    <AlertDialog
      title={text['dialog.gifCycle.title']}
      layout="stack"
      onDismiss={onCancel}
      actions={[
        ...(capped ? [] : [{ label: text['dialog.gifCycle.bake'], kind: 'primary' as const, onClick: () => onExport(true) }]),
        { label: text['dialog.gifCycle.plain'], onClick: () => onExport(false) },
        { label: text['dialog.common.cancel'], autoFocus: true, onClick: onCancel },
      ]}
    >
      {capped ? (
        text['dialog.gifCycle.capped'](maxBakedFrames)
      ) : (
        <>
          {text['dialog.gifCycle.body'](frames, (totalMs / 1000).toFixed(1))}
          {frames >= manyFrames && <> {text['dialog.gifCycle.warnMany']}</>}
        </>
      )}
    </AlertDialog>
  );
}
