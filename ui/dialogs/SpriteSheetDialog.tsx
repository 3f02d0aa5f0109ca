import { useMemo, useState } from 'react';
import { Dialog } from '../chrome/Dialog';
import type { Document } from '../core/document/document';
import { useUiText } from '../editor/uiLanguage';
import { ChoiceRow, scaleChoices } from './ChoiceRow';
import { DialogActions } from './DialogActions';
import form from './dialogForm.module.css';
import { RangeSelect } from './RangeSelect';
import { defaultSpriteSheetForm, spriteSheetPreview, type SpriteSheetChoice, type SpriteSheetForm } from './spriteSheetForm';

export interface SpriteSheetDialogProps {
  doc: Document;
  onExport: (choice: SpriteSheetChoice) => void;
  onClose: () => void;
}

/** Packs the document's frames (or one tag's) into one sheet picture, with its JSON description. */
export function SpriteSheetDialog({ doc, onExport, onClose }: SpriteSheetDialogProps) {
  const text = useUiText();
  const [fields, setFields] = useState<SpriteSheetForm>(defaultSpriteSheetForm);
  const change = (patch: Partial<SpriteSheetForm>) => setFields((before) => ({ ...before, ...patch }));
  const preview = useMemo(() => spriteSheetPreview(doc, fields), [doc, fields]);
  const { layout } = preview;
  const empty = layout.cells === 0;
  const digitsField = (key: 'columns' | 'maxWidth', label: string) => (
    <input
      type="text"
      inputMode="numeric"
      aria-label={label}
      value={fields[key]}
      onChange={(event) => change({ [key]: event.target.value.replace(/\D/g, '') })}
    />
  );

  return (
    <Dialog
      title={text['dialog.spriteSheet.title']}
      width={460}
      onDismiss={onClose}
      footer={
        <DialogActions
          confirmLabel={text['dialog.spriteSheet.export']}
          onConfirm={() => onExport(preview.choice)}
          onCancel={onClose}
          disabled={empty}
        />
      }
    >
      <RangeSelect tags={doc.tags} chosen={fields.range} onChoose={(range) => change({ range })} />
      <label className={form.choice}>
        <input type="checkbox" checked={fields.mergeDuplicates} onChange={(event) => change({ mergeDuplicates: event.target.checked })} />
        {text['dialog.spriteSheet.merge']}
      </label>
      <ChoiceRow
        label={text['dialog.spriteSheet.layout']}
        chosen={fields.layout}
        onChoose={(layout) => change({ layout })}
        choices={[
          { value: 'rows', label: text['dialog.spriteSheet.layoutRows'] },
          { value: 'hstrip', label: text['dialog.spriteSheet.layoutHStrip'] },
          { value: 'vstrip', label: text['dialog.spriteSheet.layoutVStrip'] },
        ]}
      />
      {fields.layout === 'rows' && (
        <div className={form.row}>
          <ChoiceRow
            label={text['dialog.spriteSheet.wrap']}
            chosen={fields.wrap}
            onChoose={(wrap) => change({ wrap })}
            choices={[
              { value: 'auto', label: text['dialog.spriteSheet.wrapAuto'] },
              { value: 'columns', label: text['dialog.spriteSheet.wrapColumns'] },
              { value: 'width', label: text['dialog.spriteSheet.wrapWidth'] },
            ]}
          />
          {fields.wrap === 'columns' && digitsField('columns', text['dialog.spriteSheet.wrapColumns'])}
          {fields.wrap === 'width' && digitsField('maxWidth', text['dialog.spriteSheet.wrapWidth'])}
        </div>
      )}
      <ChoiceRow
        label={text['dialog.spriteSheet.spacing']}
        chosen={fields.spacing}
        onChoose={(spacing) => change({ spacing })}
        choices={[0, 1, 2].map((spacing) => ({ value: spacing as 0 | 1 | 2, label: `${spacing}px` }))}
      />
      <ChoiceRow label={text['dialog.spriteSheet.scale']} chosen={fields.scale} onChoose={(scale) => change({ scale })} choices={scaleChoices} />
      <ChoiceRow
        label={text['dialog.spriteSheet.json']}
        chosen={preview.choice.writeJson ? (preview.choice.listType ?? 'hash') : 'none'}
        onChoose={(json) => change({ json })}
        choices={preview.jsonChoices.map((json) => ({
          value: json,
          label: json === 'none' ? text['dialog.spriteSheet.jsonNone'] : json,
        }))}
      />
      <p className={form.result} data-result-line="">
        {empty
          ? text['dialog.spriteSheet.empty']
          : text['dialog.spriteSheet.result'](layout.columns, layout.rows, layout.width, layout.height, layout.frames)}
      </p>
      {preview.savedCells > 0 && <p className={form.note}>{text['dialog.spriteSheet.gridBrokenNote'](preview.savedCells)}</p>}
    </Dialog>
  );
}
