import { useLayoutEffect, useMemo, useRef, useState } from 'react';
import { Dialog } from '../chrome/Dialog';
import type { Document } from '../core/document/document';
import type { AutotileSheet } from '../core/raster/autotileSheet';
import { useUiText } from '../editor/uiLanguage';
import { translateAutotileError } from '../io/translateAutotileError';
import styles from './AutotileDialog.module.css';
import { autotilePreview, autotileTabLimit, type AutotileChoice, type AutotileDestination } from './autotileChoice';
import { ChoiceRow, scaleChoices } from './ChoiceRow';
import { DialogActions } from './DialogActions';
import form from './dialogForm.module.css';

export interface AutotileDialogProps {
  doc: Document;
  /** The frame whose base block is expanded. */
  frameId: string;
  onConfirm: (choice: AutotileChoice) => void;
  onClose: () => void;
}

/** The sheet's pixels at its own size, shown enlarged by CSS. */
function SheetPreview({ sheet, zoom }: { sheet: AutotileSheet; zoom: number }) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  useLayoutEffect(() => {
    const context = canvasRef.current?.getContext('2d');
    if (!context) return;
    const image = context.createImageData(sheet.width, sheet.height);
    image.data.set(sheet.rgba);
    context.putImageData(image, 0, 0);
  }, [sheet]);
  return (
    <canvas
      ref={canvasRef}
      className={styles.preview}
      width={sheet.width}
      height={sheet.height}
      style={{ width: sheet.width * zoom, height: sheet.height * zoom }}
      data-autotile-preview=""
    />
  );
}

/** Expands the 2 × 3 base block (the canvas or a slice) into the 47 blob tiles of an autotile sheet. */
export function AutotileDialog({ doc, frameId, onConfirm, onClose }: AutotileDialogProps) {
  const text = useUiText();
  const slices = doc.slices;
  const [sliceId, setSliceId] = useState<string | null>(null);
  const [spacing, setSpacing] = useState(0);
  const [scale, setScale] = useState<1 | 2 | 4 | 8>(1);
  const [dest, setDest] = useState<AutotileDestination>('file');
  const choice = useMemo(
    (): AutotileChoice => ({
      source: sliceId === null ? { kind: 'document' } : { kind: 'slice', sliceId },
      spacing,
      scale,
      dest,
    }),
    [sliceId, spacing, scale, dest],
  );
  const preview = useMemo(() => autotilePreview(doc, frameId, choice), [doc, frameId, choice]);
  const opensTab = preview.ok && preview.dest === 'tab';

  return (
    <Dialog
      title={text['dialog.autotile.title']}
      width={420}
      onDismiss={onClose}
      footer={
        <DialogActions
          confirmLabel={opensTab ? text['dialog.autotile.open'] : text['dialog.spriteSheet.export']}
          onConfirm={() => preview.ok && onConfirm({ ...choice, dest: preview.dest })}
          onCancel={onClose}
          disabled={!preview.ok}
        />
      }
    >
      <ChoiceRow
        label={text['dialog.autotile.source']}
        chosen={sliceId === null ? 'document' : 'slice'}
        onChoose={(kind) => setSliceId(kind === 'document' ? null : (slices[0]?.id ?? null))}
        choices={[
          { value: 'document', label: text['dialog.autotile.sourceDocument'] },
          {
            value: 'slice',
            label: text['dialog.autotile.sourceSlice'],
            disabled: slices.length === 0,
            title: slices.length === 0 ? text['dialog.autotile.noSlices'] : undefined,
          },
        ]}
      />
      {sliceId !== null && (
        <select aria-label={text['dialog.autotile.sourceSlice']} value={sliceId} onChange={(event) => setSliceId(event.target.value)}>
          {slices.map((slice) => (
            <option key={slice.id} value={slice.id}>
              {slice.name}
            </option>
          ))}
        </select>
      )}
      <ChoiceRow
        label={text['dialog.spriteSheet.spacing']}
        chosen={spacing}
        onChoose={setSpacing}
        choices={[0, 1, 2].map((value) => ({ value, label: `${value}px` }))}
      />
      <ChoiceRow label={text['dialog.spriteSheet.scale']} chosen={scale} onChoose={setScale} choices={scaleChoices} />
      <ChoiceRow
        label={text['dialog.autotile.dest']}
        chosen={preview.ok ? preview.dest : dest}
        onChoose={setDest}
        note={preview.ok && !preview.tabAllowed ? text['dialog.autotile.destTabTooBig'](autotileTabLimit) : undefined}
        choices={[
          { value: 'file', label: text['dialog.autotile.destFile'] },
          { value: 'godot', label: text['dialog.autotile.destGodot'] },
          { value: 'tiled', label: text['dialog.autotile.destTiled'] },
          { value: 'tab', label: text['dialog.autotile.destTab'], disabled: preview.ok && !preview.tabAllowed },
        ]}
      />
      {preview.ok ? (
        <>
          <p className={form.result} data-result-line="">
            {text['dialog.autotile.result'](
              preview.sheet.tile,
              preview.sheet.columns,
              preview.sheet.rows,
              preview.sheet.width,
              preview.sheet.height,
            )}
          </p>
          <SheetPreview sheet={preview.sheet} zoom={preview.zoom} />
        </>
      ) : (
        <p className={styles.error} role="alert">
          {translateAutotileError(preview.error, text)}
        </p>
      )}
    </Dialog>
  );
}
