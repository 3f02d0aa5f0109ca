import { useId, useMemo, useState } from 'react';
import { Button } from '../chrome/Button';
import { Dialog } from '../chrome/Dialog';
import { importPreviewBox } from '../editor/importPreview';
import { useUiText } from '../editor/uiLanguage';
import { detectPixelScale } from '../io/detectPixelScale';
import { guessImportIntent } from '../io/guessImportIntent';
import { SegmentButton, SegmentedControl } from '../panels/SegmentedControl';
import {
  customStartSize,
  defaultImportScale,
  importScales,
  keptAspect,
  scaledImportSize,
  typedSide,
  type ImportScaleId,
  type ImportSize,
} from './imageImportChoices';
import styles from './dialogForm.module.css';

export type ImportDestination = 'layer' | 'tab' | 'float';

export interface ImageImportDialogProps {
  imageUrl: string;
  originalWidth: number;
  originalHeight: number;
  imageData: Uint8Array;
  canvasSize: ImportSize;
  /** Whether the picture can be kept as a reference window; without it only editing is offered. */
  referenceAvailable: boolean;
  onConfirm: (width: number, height: number, destination: ImportDestination, growCanvas: boolean) => void;
  onCancel: () => void;
}

/**
 * Asks how a picture comes in: as pixel art to edit (at a scale, into a new layer or a new tab,
 * growing the canvas or not) or as a reference kept beside the document.
 */
export function ImageImportDialog({
  imageUrl,
  originalWidth,
  originalHeight,
  imageData,
  canvasSize,
  referenceAvailable,
  onConfirm,
  onCancel,
}: ImageImportDialogProps) {
  const text = useUiText();
  const source = useMemo(() => ({ width: originalWidth, height: originalHeight }), [originalWidth, originalHeight]);
  // Both first choices ask whether the picture is blown-up pixel art: a pass over the whole picture, made once.
  const pixelScale = useMemo(() => detectPixelScale(imageData, originalWidth, originalHeight), [imageData, originalWidth, originalHeight]);
  const [intent, setIntent] = useState<'edit' | 'reference'>(() =>
    referenceAvailable ? guessImportIntent(imageData, originalWidth, originalHeight, pixelScale) : 'edit',
  );
  const [scale, setScale] = useState<ImportScaleId>(() => defaultImportScale(imageData, source, canvasSize, pixelScale));
  const [custom, setCustom] = useState(() => customStartSize(source));
  const [lockAspect, setLockAspect] = useState(true);
  const [destination, setDestination] = useState<'layer' | 'tab'>('layer');
  const [growCanvas, setGrowCanvas] = useState(true);
  const growName = useId();

  const chosen = importScales.find((choice) => choice.id === scale);
  const result = chosen ? scaledImportSize(source, chosen.factor) : custom;
  const overflows = destination === 'layer' && (result.width > canvasSize.width || result.height > canvasSize.height);

  const typeSide = (side: 'width' | 'height', typed: string) => {
    const value = typedSide(typed);
    setCustom((size) => (lockAspect ? keptAspect(source, side, value) : { ...size, [side]: value }));
  };
  const confirm = () => {
    if (intent === 'reference') onConfirm(originalWidth, originalHeight, 'float', false);
    else onConfirm(result.width, result.height, destination, overflows && growCanvas);
  };
  const scaleLabel = (id: ImportScaleId) =>
    id === 'original' ? text['dialog.import.scaleOriginal'] : id === 'custom' ? text['dialog.import.scaleCustom'] : id;

  return (
    <Dialog
      title={text['dialog.import.title']}
      width={500}
      onDismiss={onCancel}
      footer={
        <>
          <Button variant="secondary" onClick={onCancel}>
            {text['dialog.common.cancel']}
          </Button>
          <Button variant="primary" autoFocus onClick={confirm}>
            {text['dialog.import.confirm']}
          </Button>
        </>
      }
    >
      <div className={styles.preview}>
        <img src={imageUrl} alt={text['dialog.import.previewAlt']} style={{ maxWidth: importPreviewBox.width, maxHeight: importPreviewBox.height }} />
        <span className={styles.note}>{text['dialog.import.original'](originalWidth, originalHeight)}</span>
      </div>
      {referenceAvailable && (
        <div className={styles.section}>
          <span className={styles.label}>{text['dialog.import.intent']}</span>
          <SegmentedControl>
            <SegmentButton active={intent === 'edit'} onClick={() => setIntent('edit')}>
              {text['dialog.import.intentEdit']}
            </SegmentButton>
            <SegmentButton active={intent === 'reference'} onClick={() => setIntent('reference')}>
              {text['dialog.import.intentRef']}
            </SegmentButton>
          </SegmentedControl>
          <span className={styles.note}>
            {intent === 'edit' ? text['dialog.import.intentEditDesc'] : text['dialog.import.intentRefDesc']}
          </span>
        </div>
      )}
      {intent === 'edit' && (
        <>
          <div className={styles.section}>
            <span className={styles.label}>{text['dialog.import.scale']}</span>
            <SegmentedControl>
              {[...importScales.map((choice) => choice.id), 'custom' as const].map((id) => (
                <SegmentButton key={id} active={scale === id} onClick={() => setScale(id)}>
                  {scaleLabel(id)}
                </SegmentButton>
              ))}
            </SegmentedControl>
            {scale === 'custom' ? (
              <div className={styles.row}>
                <label>
                  {text['dialog.import.width']}{' '}
                  <input type="number" min={1} max={2048} value={custom.width} onChange={(event) => typeSide('width', event.target.value)} />
                </label>
                <label>
                  {text['dialog.import.height']}{' '}
                  <input type="number" min={1} max={2048} value={custom.height} onChange={(event) => typeSide('height', event.target.value)} />
                </label>
                <label className={styles.choice}>
                  <input type="checkbox" checked={lockAspect} onChange={(event) => setLockAspect(event.target.checked)} />
                  {text['dialog.import.lockAspect']}
                </label>
              </div>
            ) : (
              <span className={styles.note} data-import-size="">
                {result.width} × {result.height}
              </span>
            )}
          </div>
          <div className={styles.section}>
            <span className={styles.label}>{text['dialog.import.dest']}</span>
            <SegmentedControl>
              <SegmentButton active={destination === 'layer'} onClick={() => setDestination('layer')}>
                {text['dialog.import.destLayer']}
              </SegmentButton>
              <SegmentButton active={destination === 'tab'} onClick={() => setDestination('tab')}>
                {text['dialog.import.destTab']}
              </SegmentButton>
            </SegmentedControl>
          </div>
          {overflows && (
            <div className={styles.section} role="radiogroup">
              <span className={styles.label}>{text['dialog.import.canvasOverflow'](canvasSize.width, canvasSize.height)}</span>
              <label className={styles.choice}>
                <input type="radio" name={growName} checked={growCanvas} onChange={() => setGrowCanvas(true)} />
                {text['dialog.import.canvasExpand']}
              </label>
              <label className={styles.choice}>
                <input type="radio" name={growName} checked={!growCanvas} onChange={() => setGrowCanvas(false)} />
                {text['dialog.import.canvasKeep']}
              </label>
            </div>
          )}
        </>
      )}
    </Dialog>
  );
}
