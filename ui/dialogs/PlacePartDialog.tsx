import { Diamond } from 'lucide-react';
import { useState } from 'react';
import { Dialog } from '../chrome/Dialog';
import { useUiText } from '../editor/uiLanguage';
import { DialogActions } from './DialogActions';
import { PartList } from './PartList';
import type { PartRow } from './partRows';

export interface PlacePartDialogProps {
  rows: readonly PartRow[];
  onPlace: (clipId: string) => void;
  onCancel: () => void;
}

/** Chooses a part to place as a new instance layer; a part that would nest inside itself cannot be chosen. */
export function PlacePartDialog({ rows, onPlace, onCancel }: PlacePartDialogProps) {
  const text = useUiText();
  const [selectedId, setSelectedId] = useState<string | null>(() => rows.find((row) => row.blockedReason === null)?.id ?? null);
  const place = (id: string | null) => {
    const row = rows.find((candidate) => candidate.id === id);
    if (row && row.blockedReason === null) onPlace(row.id);
  };
  return (
    <Dialog
      title={text['part.placeTitle']}
      icon={<Diamond size={16} />}
      width={400}
      onDismiss={onCancel}
      footer={
        <DialogActions confirmLabel={text['part.placeConfirm']} onConfirm={() => place(selectedId)} onCancel={onCancel} disabled={selectedId === null} />
      }
    >
      <PartList rows={rows} selectedId={selectedId} onSelect={setSelectedId} onActivate={place} ariaLabel={text['part.listAria']} />
    </Dialog>
  );
}
