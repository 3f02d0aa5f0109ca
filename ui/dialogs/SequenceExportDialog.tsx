import { useMemo, useState } from 'react';
import { Dialog } from '../chrome/Dialog';
import type { Document } from '../core/document/document';
import type { ExportScale } from '../core/document/exportRecipe';
import { useUiText } from '../editor/uiLanguage';
import { ChoiceRow, scaleChoices } from './ChoiceRow';
import { DialogActions } from './DialogActions';
import form from './dialogForm.module.css';
import { framesOfRange, type FrameRangeChoice } from './frameRangeChoice';
import { RangeSelect } from './RangeSelect';
import { sequenceResultLine, type SequenceChoice } from './sequenceChoice';

export interface SequenceExportDialogProps {
  doc: Document;
  baseName: string;
  onExport: (choice: SequenceChoice) => void;
  onClose: () => void;
}

/** Writes the frames (or one tag's) as numbered PNG files, or as one animated GIF. */
export function SequenceExportDialog({ doc, baseName, onExport, onClose }: SequenceExportDialogProps) {
  const text = useUiText();
  const [format, setFormat] = useState<'png' | 'gif'>('png');
  const [range, setRange] = useState<FrameRangeChoice>(null);
  const [scale, setScale] = useState<ExportScale>(1);
  const choice = useMemo((): SequenceChoice => ({ format, scale, ...framesOfRange(doc, range) }), [doc, format, range, scale]);
  const result = sequenceResultLine(doc, choice, baseName, text);

  return (
    <Dialog
      title={text['dialog.sequence.title']}
      width={400}
      onDismiss={onClose}
      footer={
        <DialogActions
          confirmLabel={text['dialog.spriteSheet.export']}
          onConfirm={() => onExport(choice)}
          onCancel={onClose}
          disabled={result === null}
        />
      }
    >
      <ChoiceRow
        label={text['dialog.sequence.format']}
        chosen={format}
        onChoose={setFormat}
        choices={[
          { value: 'png', label: text['dialog.sequence.formatPng'] },
          { value: 'gif', label: 'GIF' },
        ]}
      />
      <RangeSelect tags={doc.tags} chosen={range} onChoose={setRange} />
      <ChoiceRow label={text['dialog.spriteSheet.scale']} chosen={scale} onChoose={setScale} choices={scaleChoices} />
      <p className={form.result} data-result-line="">
        {result ?? text['dialog.spriteSheet.empty']}
      </p>
    </Dialog>
  );
}
