import type { ImportDialogState, ImportFlows } from './importFlows';
import { AsepriteColorsConfirmation } from '../dialogs/AsepriteColorsConfirmation';
import { ImageImportDialog } from '../dialogs/ImageImportDialog';
import { ImportReportDialog } from '../dialogs/ImportReportDialog';
import { PsdImportDialog } from '../dialogs/PsdImportDialog';

/** The import dialog the flows asked for, answering back to them. */
export function ImportDialogs({
  state,
  imports,
  canvasSize,
}: {
  state: ImportDialogState;
  imports: ImportFlows;
  canvasSize: { width: number; height: number };
}) {
  const close = () => imports.closeDialog();
  switch (state?.kind) {
    case 'image':
      return (
        <ImageImportDialog
          key={state.pending.imageUrl}
          imageUrl={state.pending.imageUrl}
          originalWidth={state.pending.originalWidth}
          originalHeight={state.pending.originalHeight}
          imageData={state.pending.imageData}
          canvasSize={canvasSize}
          referenceAvailable
          onConfirm={(width, height, destination, grow) => imports.confirmImage(width, height, destination, grow)}
          onCancel={close}
        />
      );
    case 'psd':
      return (
        <PsdImportDialog
          fileName={state.name}
          info={state.info}
          colorCount={state.colorCount}
          onConfirm={(mode, fold) => imports.confirmPsd(mode, fold)}
          onCancel={close}
        />
      );
    case 'aseColors':
      return <AsepriteColorsConfirmation colorCount={state.colorCount} onReduce={() => void imports.reduceAseprite()} onCancel={close} />;
    case 'report':
      return <ImportReportDialog items={state.items} onClose={close} />;
    default:
      return null;
  }
}
