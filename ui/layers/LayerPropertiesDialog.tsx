import { useEffect, useRef, useState } from 'react';
import { Button } from '../chrome/Button';
import { classNames } from '../chrome/classNames';
import type { HexColor } from '../core/document/color';
import { maxOpTextLength } from '../core/ops/opTextLimits';
import type { LayerRow } from '../editor/editorSnapshot';
import { useUiText } from '../editor/uiLanguage';
import { Slider } from '../panels/Slider';
import { useDraggableHead } from '../panels/useDraggableHead';
import floatingBox from './floatingBox.module.css';
import { LabelSwatches } from './LabelSwatches';
import styles from './LayerPropertiesDialog.module.css';
import type { OutlineChangeHandler } from './outlineChange';
import { OutlineFields, OutlineToggle } from './OutlineFields';
import { useOutlineLiveSession } from './useOutlineLiveSession';

export interface LayerPropertiesDialogProps {
  layer: LayerRow;
  palette: readonly HexColor[];
  onRename: (name: string) => void;
  onSetLabel: (color: string | null) => void;
  onSetOpacity: (value: number) => void;
  onToggleAlphaLocked: () => void;
  onSetOutline: OutlineChangeHandler;
  onClose: () => void;
}

/**
 * A small movable box with one layer's name, label colour and, for layers
 * that hold pixels, the view opacity, the alpha lock and the outline
 * effect. It closes on a press outside it, on Escape and when the window
 * is resized or loses the focus; a width drag still being shown is
 * recorded then, or put back on Escape.
 */
export function LayerPropertiesDialog({
  layer,
  palette,
  onRename,
  onSetLabel,
  onSetOpacity,
  onToggleAlphaLocked,
  onSetOutline,
  onClose,
}: LayerPropertiesDialogProps) {
  const text = useUiText();
  const boxRef = useRef<HTMLDivElement>(null);
  const nameRef = useRef<HTMLInputElement>(null);
  const { placed, headProps } = useDraggableHead(boxRef);
  const [name, setName] = useState(layer.name);
  const changeOutline = useOutlineLiveSession(boxRef, layer.outline, onSetOutline, onClose);
  const percent = Math.round(layer.opacity * 100);

  useEffect(() => {
    nameRef.current?.focus();
    nameRef.current?.select();
  }, []);

  const commitName = () => {
    const trimmed = name.trim();
    if (trimmed !== '' && trimmed !== layer.name) onRename(trimmed);
  };

  return (
    <div
      ref={boxRef}
      className={classNames(floatingBox.box, styles.dialog)}
      role="dialog"
      aria-label={text['layerProps.title']}
      data-layer-properties={layer.id}
      data-placed={placed !== null}
      style={placed ? { left: placed.left, top: placed.top } : undefined}
    >
      <header className={styles.head} {...headProps}>
        {text['layerProps.title']}
      </header>
      <div className={styles.body}>
        <label className={styles.field}>
          <span className={styles.caption}>{text['layerProps.name']}</span>
          <input
            ref={nameRef}
            className={styles.nameInput}
            value={name}
            maxLength={maxOpTextLength}
            aria-label={text['timeline.layerNameAria']}
            onChange={(event) => setName(event.target.value)}
            onBlur={commitName}
            onKeyDown={(event) => {
              if (event.key === 'Enter') event.currentTarget.blur();
            }}
          />
        </label>
        <div className={styles.field}>
          <span className={styles.caption}>{text['timeline.layerLabel']}</span>
          <LabelSwatches label={layer.label} onSetLabel={onSetLabel} />
        </div>
        {layer.kind !== 'group' && (
          <>
            <div className={styles.field}>
              <span className={styles.caption}>{text['timeline.layerOpacity']}</span>
              <div className={styles.inline}>
                <Slider
                  className={styles.grow}
                  min={10}
                  max={100}
                  value={percent}
                  aria-label={text['timeline.layerOpacity']}
                  onValueChange={(value) => onSetOpacity(value / 100)}
                />
                <span className={styles.value}>{percent}%</span>
              </div>
              <p className={styles.note}>{text['timeline.layerOpacityViewOnly']}</p>
            </div>
            <div className={styles.inline} title={text['timeline.layerAlphaLock']}>
              <span className={styles.caption}>{text['timeline.layerAlphaLocked']}</span>
              <Button
                size="sm"
                variant={layer.alphaLocked ? 'primary' : 'secondary'}
                aria-pressed={layer.alphaLocked === true}
                data-alpha-lock=""
                onClick={onToggleAlphaLocked}
              >
                {layer.alphaLocked ? text['outline.on'] : text['outline.off']}
              </Button>
            </div>
            <section className={styles.outline}>
              <div className={styles.inline}>
                <span className={styles.heading}>{text['outline.title']}</span>
                <OutlineToggle outline={layer.outline} onChange={changeOutline} />
              </div>
              <OutlineFields outline={layer.outline} palette={palette} onChange={changeOutline} />
            </section>
          </>
        )}
      </div>
      <footer className={styles.foot}>
        <Button size="sm" variant="secondary" pixel onClick={onClose}>
          {text['tab.close']}
        </Button>
      </footer>
    </div>
  );
}
