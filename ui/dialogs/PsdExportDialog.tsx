import { Layers } from 'lucide-react';
import { useState } from 'react';
import { Dialog } from '../chrome/Dialog';
import type { PartExportMode, PsdFrameMode } from '../core/document/exportRecipe';
import { useUiText } from '../editor/uiLanguage';
import { findBakedDescendants } from '../io/partExportModes';
import { ChoiceRow } from './ChoiceRow';
import { DialogActions } from './DialogActions';
import form from './dialogForm.module.css';
import { PartList } from './PartList';
import type { PartRow } from './partRows';

/** What the PSD export dialog reports: how frames are written and each part's mode, by part id. */
export interface PsdExportChoice {
  frames: PsdFrameMode;
  choices: Map<string, PartExportMode>;
}

export interface PsdExportDialogProps {
  rows: readonly PartRow[];
  /** Each part's stored mode, by part id. */
  initial: ReadonlyMap<string, PartExportMode>;
  frameCount: number;
  /** The active frame's 1-based number. */
  frameNumber: number;
  onExport: (choice: PsdExportChoice) => void;
  onCancel: () => void;
}

/** A PSD export of a document that places parts: how its frames are written, and which parts keep their layers. */
export function PsdExportDialog({ rows, initial, frameCount, frameNumber, onExport, onCancel }: PsdExportDialogProps) {
  const text = useUiText();
  const [frames, setFrames] = useState<PsdFrameMode>('animation');
  const [choices, setChoices] = useState(() => new Map(rows.map((row) => [row.id, initial.get(row.id) ?? 'explode'])));
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const modeOf = (id: string): PartExportMode => choices.get(id) ?? 'explode';
  const blocked = findBakedDescendants(rows, modeOf);
  const shownRows = rows.map((row) => (blocked.has(row.id) ? { ...row, blockedReason: text['dialog.psdParts.parentBaked'] } : row));
  const flip = (id: string) => {
    if (blocked.has(id)) return;
    setChoices((before) => new Map(before).set(id, modeOf(id) === 'bake' ? 'explode' : 'bake'));
  };

  return (
    <Dialog
      title={text['dialog.psdExport.title']}
      icon={<Layers size={16} />}
      width={420}
      onDismiss={onCancel}
      footer={
        <DialogActions confirmLabel={text['dialog.psdParts.export']} onConfirm={() => onExport({ frames, choices })} onCancel={onCancel} autoFocus />
      }
    >
      {frameCount > 1 && (
        <ChoiceRow
          label={text['dialog.psdParts.frames']}
          chosen={frames}
          onChoose={setFrames}
          choices={[
            { value: 'animation', label: text['dialog.psdExport.animation'] },
            { value: 'current', label: text['dialog.psdExport.current'](frameNumber) },
            { value: 'groups', label: text['dialog.psdExport.allFrames'] },
          ]}
        />
      )}
      <p className={form.note}>{text['dialog.psdParts.body']}</p>
      <PartList
        rows={shownRows}
        selectedId={selectedId}
        onSelect={setSelectedId}
        onActivate={flip}
        ariaLabel={text['part.listAria']}
        trailing={(row) => (
          <label className={form.choice} title={text['dialog.psdParts.explodeHint']}>
            <input
              type="checkbox"
              checked={modeOf(row.id) === 'explode'}
              disabled={row.blockedReason !== null}
              onChange={() => flip(row.id)}
            />
            {text['dialog.psdParts.explode']}
          </label>
        )}
      />
    </Dialog>
  );
}
