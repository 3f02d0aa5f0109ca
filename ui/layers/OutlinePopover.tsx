import { useLayoutEffect, useRef, useState } from 'react';
import { classNames } from '../chrome/classNames';
import type { HexColor } from '../core/document/color';
import type { LayerOutline } from '../core/document/layer';
import { useUiText } from '../editor/uiLanguage';
import type { PlacementBox } from '../panels/anchoredPlacement';
import type { OutlineChangeHandler } from './outlineChange';
import { OutlineFields, OutlineToggle } from './OutlineFields';
import floatingBox from './floatingBox.module.css';
import styles from './OutlinePopover.module.css';
import { outlinePopoverPlacement } from './outlinePopoverPlacement';
import { useOutlineLiveSession } from './useOutlineLiveSession';

export interface OutlinePopoverProps {
  layerName: string;
  outline: LayerOutline | undefined;
  palette: readonly HexColor[];
  /** The badge it opened from, in window coordinates. */
  anchor: PlacementBox;
  onChange: OutlineChangeHandler;
  onClose: () => void;
}

/**
 * The outline editor of one layer as a small box under its badge. Closing
 * it records a width drag still being shown; Escape puts the outline back
 * as it was before that drag.
 */
export function OutlinePopover({ layerName, outline, palette, anchor, onChange, onClose }: OutlinePopoverProps) {
  const text = useUiText();
  const ref = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const change = useOutlineLiveSession(ref, outline, onChange, onClose);
  const { left, top, right, bottom } = anchor;

  useLayoutEffect(() => {
    const box = ref.current;
    if (!box) return;
    const size = { width: box.offsetWidth, height: box.offsetHeight };
    const view = { width: window.innerWidth, height: window.innerHeight };
    setPlace(outlinePopoverPlacement({ left, top, right, bottom }, size, view));
  }, [left, top, right, bottom]);

  return (
    <div
      ref={ref}
      className={classNames(floatingBox.box, styles.popover)}
      role="dialog"
      aria-label={text['outline.title']}
      data-outline-popover=""
      style={place ? { left: place.left, top: place.top } : { left, top: bottom, visibility: 'hidden' }}
    >
      <header className={styles.head}>
        <span className={styles.title}>{text['outline.title']}</span>
        <span className={styles.layerName}>{layerName}</span>
        <OutlineToggle outline={outline} onChange={change} />
      </header>
      <OutlineFields outline={outline} palette={palette} onChange={change} />
    </div>
  );
}
