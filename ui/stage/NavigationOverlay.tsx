import type { StageNavigation } from './useStageNavigation';
import styles from './NavigationOverlay.module.css';
import { zoomCursor } from './zoomCursor';

/**
 * While a navigation mode is on, a see-through layer over the whole stage takes every press, so no
 * drawing tool sees it; it shows the mode's cursor and, while the zoom tool drags, the marquee.
 */
export function NavigationOverlay({ navigation }: { navigation: StageNavigation }) {
  const { navMode, navAlt, navPanning, navMarquee } = navigation;
  if (navMode === null) return null;
  const cursor =
    navMode === 'pan' ? (navPanning ? 'grabbing' : 'grab') : zoomCursor(navAlt ? 'out' : 'in');
  return (
    <div
      className={styles.overlay}
      data-commit-shield=""
      data-nav-mode={navMode}
      style={{ cursor }}
      onPointerDown={navigation.handleNavPointerDown}
      onPointerMove={navigation.handleNavPointerMove}
      onPointerUp={navigation.handleNavPointerUp}
      onPointerCancel={navigation.handleNavPointerUp}
      onContextMenu={(event) => event.preventDefault()}
    >
      {navMarquee && (
        <div
          className={styles.marquee}
          style={{ left: navMarquee.left, top: navMarquee.top, width: navMarquee.width, height: navMarquee.height }}
        />
      )}
    </div>
  );
}
