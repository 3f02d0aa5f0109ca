import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import type { ContextMenuAlign, ContextMenuItem } from './contextMenu';
import styles from './ContextMenuPopup.module.css';
import { contextMenuPlacement } from './contextMenuPlacement';
import { MenuLabel, MenuRow, MenuSeparator, MenuSurface } from './menuRows';
import { useEscapeLayer } from './useEscapeLayer';
import { useOutsidePress } from './useOutsidePress';

export interface ContextMenuPopupProps {
  x: number;
  y: number;
  items: readonly ContextMenuItem[];
  align: ContextMenuAlign;
  onClose: () => void;
}

/**
 * The open context menu, drawn over everything. It is measured once hidden at the pointer and
 * then shown where it fits. It closes on a press outside it (which does nothing else), on Escape, when the window is
 * resized and when the window loses focus; a chosen row closes it before its action runs.
 */
export function ContextMenuPopup({ x, y, items, align, onClose }: ContextMenuPopupProps) {
  const surface = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState<{ left: number; top: number } | null>(null);

  useLayoutEffect(() => {
    const element = surface.current;
    if (!element) return;
    const { width, height } = element.getBoundingClientRect();
    setPosition(
      contextMenuPlacement({ x, y, width, height, align, windowWidth: window.innerWidth, windowHeight: window.innerHeight }),
    );
  }, [x, y, align, items]);

  useEscapeLayer(onClose);
  useOutsidePress([surface], onClose);
  useEffect(() => {
    window.addEventListener('resize', onClose);
    window.addEventListener('blur', onClose);
    return () => {
      window.removeEventListener('resize', onClose);
      window.removeEventListener('blur', onClose);
    };
  }, [onClose]);

  return createPortal(
    <div
      ref={surface}
      className={styles.popup}
      data-commit-shield=""
      style={position ? { left: position.left, top: position.top } : { left: x, top: y, visibility: 'hidden' }}
    >
      <MenuSurface>
        {items.map((item, index) => {
          switch (item.kind) {
            case 'separator':
              return <MenuSeparator key={index} />;
            case 'label':
              return <MenuLabel key={index}>{item.label}</MenuLabel>;
            case 'custom':
              return (
                <div key={index} onClick={onClose}>
                  {item.node}
                </div>
              );
            default:
              return (
                <MenuRow
                  key={index}
                  icon={item.icon}
                  kbd={item.kbd}
                  checked={item.checked}
                  danger={item.danger}
                  disabled={item.disabled}
                  onClick={() => {
                    onClose();
                    item.onSelect();
                  }}
                >
                  {item.label}
                </MenuRow>
              );
          }
        })}
      </MenuSurface>
    </div>,
    document.body,
  );
}
