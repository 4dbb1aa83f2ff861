package android.widget;

import android.view.ViewGroup;

public class RelativeLayout extends ViewGroup {
    // The values of the phone's own layout rules.
    public static final int ALIGN_PARENT_BOTTOM = 12;
    public static final int CENTER_HORIZONTAL = 14;
    public static final int CENTER_VERTICAL = 15;

    public static class LayoutParams extends ViewGroup.LayoutParams {
        private boolean bottom;
        private boolean centerH;
        private boolean centerV;

        public LayoutParams(int width, int height) {
            super(width, height);
        }

        public void addRule(int verb) {
            if (verb == ALIGN_PARENT_BOTTOM) bottom = true;
            else if (verb == CENTER_HORIZONTAL) centerH = true;
            else if (verb == CENTER_VERTICAL) centerV = true;
        }

        /** Where the game draws a view with these parameters: "bottom", "center" or "top". */
        public String placement() {
            if (bottom) return "bottom";
            if (centerV) return "center";
            return "top";
        }
    }
}
